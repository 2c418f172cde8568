#pragma once
// The main view in a frame with recording boxes, and the clicks, focus and typing with which
// the tests of its editors and palettes drive it.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <chrono>
#include <string>
#include <vector>

#include "client/compose/docked_editor_dlg.h"
#include "client/recipients/grid_model.h"
#include "client/recipients/recipient_grid.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "platform/wx/wx_owner_window.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/wx/event_pump.h"
#include "tests/support/wx/real_seams.h"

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

/// A main view with the windows of services, in an 850 x 750 frame.
class MainViewFixture : public ::testing::Test {
  protected:
    /// Shows the view with services in a frame at place and waits until it is on the display.
    void ShowView(const MainViewServices& services, wxPoint place = wxDefaultPosition) {
        frame = new wxFrame(nullptr, wxID_ANY, "view", place, wxSize(850, 750));
        view = new CountingView(frame, state, boxes, WithRealSeams(services));
        frame->Show();
        frame->Layout();
        ASSERT_TRUE(WaitShown(frame));
    }
    void TearDown() override { EXPECT_TRUE(DestroyAndWait(frame)); }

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
    /// Chooses a message type and waits until its editor's first reset (timer 1) has run. The
    /// editor's keyboard focus is on its 특수문자 button: a field that held it would get a
    /// focus-in, which clears its placeholder, each time the editor gets the display's input
    /// focus, and on a shared display another program decides when that is. So neither field
    /// gets the focus unless the test gives it.
    template <typename Editor>
    Editor* OpenEditorOf(int typeId, ViewPopup* CPellora2View::*slot) {
        ChooseType(typeId);
        auto* editor = dynamic_cast<Editor*>(view->*slot);
        EXPECT_NE(editor, nullptr);
        if (!editor) return nullptr;
        editor->FindWindow(DockedEditorDlg::kSpecialCharButtonId)->SetFocus();
        EXPECT_TRUE(PumpUntil("the counter shows \"0 / 2000 byte\"",
                              [editor] { return editor->CounterText() == "0 / 2000 byte"; }));
        return editor;
    }
    /// Presses a button of parent as a click would.
    static void Press(wxWindow* parent, int id) {
        auto* button = dynamic_cast<wxButton*>(parent->FindWindow(id));
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    /// The edit gets the focus, as the toolkit reports it.
    static void Focus(wxTextCtrl* edit) {
        wxFocusEvent event(wxEVT_SET_FOCUS, edit->GetId());
        event.SetEventObject(edit);
        edit->ProcessWindowEvent(event);
    }
    /// Types UTF-8 text at the edit's caret and lets the events that follow run.
    static void Type(wxTextCtrl* edit, const std::string& utf8) {
        edit->WriteText(wxString::FromUTF8(utf8));
        EXPECT_TRUE(Settle());
    }
    static std::string Value(wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }
    /// testuser is logged in.
    void LogIn() {
        state.m_bLogin = true;
        state.m_strId = "testuser";
    }
    /// Every box shown so far has the caption "알림" and is owned by window.
    void ExpectBoxesOwnedBy(wxWindow* window) const {
        for (const BoxRequest& box : boxes.Boxes()) {
            EXPECT_EQ(box.caption, "알림") << box.text;
            EXPECT_EQ(box.window, WxOwnerWindow::Of(window)) << box.text;
        }
    }
    /// The texts of the boxes shown so far.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const BoxRequest& box : boxes.Boxes()) texts.push_back(box.text);
        return texts;
    }

    /// Two recipients (rows 1 and 2) in the view's grid with a callback number, all of them
    /// chosen for sending.
    void AddTwoRecipients() {
        GridModel& m = view->m_grid->Model();
        m.SetColumnCount(2);
        m.SetRowCount(3);
        for (int r = 1; r <= 2; ++r) {
            m.SetText(r, 0, std::to_string(r));
            m.SetText(r, 1, "0101234000" + std::to_string(r));
        }
        view->m_grid->SyncLayout();
        view->m_comboReceiverCol.Refill({"prompt", "1"});
        view->m_comboReceiverCol.selection = 1;
        view->m_comboCallback.Refill({"0212345678"});
        view->m_strSendFrom = "1";
        view->m_strSendTo = "2";
        view->UpdateData(false);
    }
    /// Presses the view's 발송데이터 미리보기, which builds the send list.
    void Preview() {
        wxCommandEvent event(wxEVT_BUTTON, view_id::kPreview);
        event.SetEventObject(view->FindWindow(view_id::kPreview));
        view->FindWindow(view_id::kPreview)->ProcessWindowEvent(event);
    }
    /// The value of the form field name in a multipart body; "<missing>" when it has none.
    static std::string FieldOf(const std::string& body, const std::string& name) {
        const std::string head = "name=\"" + name + "\"\r\n\r\n";
        const std::size_t start = body.find(head);
        if (start == std::string::npos) return "<missing>";
        const std::size_t from = start + head.size();
        return body.substr(from, body.find("\r\n----XJ-MPFD-BOUNDARY", from) - from);
    }

    wxFrame* frame = nullptr;
    CountingView* view = nullptr;
    SharedState state;
    RecordingMessageBoxService boxes;
};

}  // namespace pellora::test
