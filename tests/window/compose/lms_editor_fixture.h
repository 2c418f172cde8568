#pragma once
// The main view in a frame, opening the real LMS editor, with recording boxes.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "client/compose/lms_edit_dlg.h"
#include "client/compose/lms_editor_factory.h"
#include "client/send/main_view_ids.h"
#include "client/send/pellora2_view.h"
#include "platform/recording_message_box_service.h"
#include "tests/support/wx/event_pump.h"

namespace pellora::test {

/// The main view counting its ResetToSms calls.
class CountingView : public CPellora2View {
  public:
    using CPellora2View::CPellora2View;
    void ResetToSms() override {
        ++resets;
        CPellora2View::ResetToSms();
    }
    int resets = 0;
};

class LmsEditorFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(850, 750));
        LmsEditorServices editorServices;
        editorServices.messageBox = [this](CLMSEditDlg& e) {
            return savedBox ? savedBox(e) : false;
        };
        editorServices.specialChars = [this](CLMSEditDlg& e) -> ViewPopup* {
            return palette ? palette(e) : nullptr;
        };
        MainViewServices services;
        services.lmsEditor = MakeLmsEditorFactory(boxes, editorServices);
        view = new CountingView(frame, state, boxes, services);
        frame->Show();
        PumpFor(std::chrono::milliseconds(30));
    }
    void TearDown() override {
        frame->Destroy();
        PumpFor(std::chrono::milliseconds(30));
    }

    /// Chooses a message type on the view as a click would.
    void ChooseType(int id) {
        auto* radio = dynamic_cast<wxRadioButton*>(view->FindWindow(id));
        ASSERT_NE(radio, nullptr);
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        event.SetInt(1);
        radio->ProcessWindowEvent(event);
    }
    /// Opens the editor (LMS chosen) and waits for its timer 1.
    CLMSEditDlg* OpenEditor() {
        ChooseType(view_id::kTypeLms);
        auto* editor = dynamic_cast<CLMSEditDlg*>(view->m_pLMSEditDlg);
        EXPECT_NE(editor, nullptr);
        if (!editor) return nullptr;
        EXPECT_TRUE(PumpUntil([editor] { return editor->CounterText() == "0 / 2000 byte"; },
                              std::chrono::seconds(3)));
        return editor;
    }
    /// Presses one of the editor's buttons.
    void Press(CLMSEditDlg* editor, int id) {
        auto* button = dynamic_cast<wxButton*>(editor->FindWindow(id));
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    /// The edit gets the focus, as the toolkit reports it.
    void Focus(wxTextCtrl* edit) {
        wxFocusEvent event(wxEVT_SET_FOCUS, edit->GetId());
        event.SetEventObject(edit);
        edit->ProcessWindowEvent(event);
    }
    /// Types UTF-8 text at the edit's caret and lets the events that follow run.
    void Type(wxTextCtrl* edit, const std::string& utf8) {
        edit->WriteText(wxString::FromUTF8(utf8));
        PumpUntil([] { return true; });
        PumpFor(std::chrono::milliseconds(10));
    }
    static std::string Value(wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }

    LmsModalRunner savedBox;  ///< the saved-message box of this test
    LmsPopupFactory palette;  ///< the palette of this test
    wxFrame* frame = nullptr;
    CountingView* view = nullptr;
    SharedState state;
    RecordingMessageBoxService boxes;
};

}  // namespace pellora::test
