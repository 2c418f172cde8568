#pragma once
// The main view in a frame, opening the real LMS editor, with recording boxes.

#include <gtest/gtest.h>

#include "client/compose/lms_edit_dlg.h"
#include "client/compose/lms_editor_factory.h"
#include "tests/window/compose/main_view_fixture.h"

namespace pellora::test {

class LmsEditorFixture : public MainViewFixture {
  protected:
    void SetUp() override {
        LmsEditorServices editorServices;
        editorServices.messageBox = [this](CLMSEditDlg& e) {
            return savedBox ? savedBox(e) : false;
        };
        editorServices.specialChars = [this](CLMSEditDlg& e) -> ViewPopup* {
            return palette ? palette(e) : nullptr;
        };
        MainViewServices services;
        services.lmsEditor = MakeLmsEditorFactory(boxes, editorServices);
        ShowView(services);
    }

    /// Opens the editor (LMS chosen) and waits for its timer 1.
    CLMSEditDlg* OpenEditor() {
        return OpenEditorOf<CLMSEditDlg>(view_id::kTypeLms, &CPellora2View::m_pLMSEditDlg);
    }

    LmsModalRunner savedBox;  ///< the saved-message box of this test
    LmsPopupFactory palette;  ///< the palette of this test
};

}  // namespace pellora::test
