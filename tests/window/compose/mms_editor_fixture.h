#pragma once
// The main view in a frame, opening the real MMS editor with a scripted file chooser and
// recording boxes.

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <deque>
#include <optional>
#include <string>

#include "client/compose/mms_body_edit.h"
#include "client/compose/mms_edit_dlg.h"
#include "client/compose/mms_editor_factory.h"
#include "client/compose/mms_send_view.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/temp_folder.h"
#include "tests/window/compose/main_view_fixture.h"
#include "tests/window/compose/picture_samples.h"

namespace pellora::test {

/// A red JPEG.
inline std::string JpegOf(int width, int height) { return JpegBytes(width, height, 200, 40, 40); }

class MmsEditorFixture : public MainViewFixture {
  protected:
    void SetUp() override {
        MmsEditorServices editorServices;
        editorServices.messageBox = [this](CMMSEditDlg& e) {
            return savedBox ? savedBox(e) : false;
        };
        editorServices.imageViewer = [this](wxWindow&, const std::string& path) {
            viewed.push_back(path);
        };
        MainViewServices services;
        services.mmsEditor = MakeMmsEditorFactory(boxes, chooser, editorServices);
        ShowView(services);
    }

    /// Opens the editor (MMS chosen) and waits for its timer 1.
    CMMSEditDlg* OpenEditor() {
        return OpenEditorOf<CMMSEditDlg>(view_id::kTypeMms, &CPellora2View::m_pMMSEditDlg);
    }
    /// Chooses 파일열기 of a slot (index) with path as the dialog's answer.
    void OpenInto(CMMSEditDlg* editor, int slot, const std::string& path) {
        chooser.Answer(path);
        const std::vector<int> commands = editor->m_pView->SlotMenuCommands(slot);
        ASSERT_FALSE(commands.empty());
        editor->m_pView->OnMenuCommand(commands.front());
    }

    MmsModalRunner savedBox;
    std::vector<std::string> viewed;
    ScriptedFileChooser chooser;
    TempFolder folder{"pellora-mms-editor"};
};

}  // namespace pellora::test
