/*
 * Builds the real main view in an 850x750 frame, wires it to the real LMS and MMS editor factories
 * and the SMS, LMS and MMS special-character factories, and drives it with events sent straight to
 * its controls. The helpers send button, radio and mouse events through the controls' own
 * handlers, then pump the event loop so the view's follow-up work runs. SetUp must run before any
 * helper, because the helpers dereference view. TearDown destroys the frame and pumps idle time so
 * queued deletions finish before the next test.
 */
#pragma once
// The main view in a frame opening the real palettes and the real LMS and MMS editors.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "client/compose/lms_edit_dlg.h"
#include "client/compose/lms_editor_factory.h"
#include "client/compose/mms_edit_dlg.h"
#include "client/compose/mms_editor_factory.h"
#include "client/compose/special_char_factory.h"
#include "client/compose/special_char_lms_dlg.h"
#include "client/compose/special_char_mms_dlg.h"
#include "client/compose/special_char_sms_dlg.h"
#include "client/send/main_view_ids.h"
#include "client/send/pellora2_view.h"
#include "client/shell/hover_button.h"
#include "platform/recording_message_box_service.h"
#include "tests/support/wx/event_pump.h"

namespace pellora::test {

class PaletteFixture : public ::testing::Test {
  protected:
    // The service structs are filled before the view is constructed, because the view receives
    // them in its constructor.
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(850, 750));
        LmsEditorServices editorServices;
        editorServices.specialChars = MakeLmsSpecialCharFactory();
        MainViewServices services;
        services.lmsEditor = MakeLmsEditorFactory(boxes, editorServices);
        MmsEditorServices mmsServices;
        mmsServices.specialChars = MakeMmsSpecialCharFactory();
        services.mmsEditor = MakeMmsEditorFactory(boxes, mmsServices);
        services.specialChars = MakeSmsSpecialCharFactory();
        view = new CPellora2View(frame, state, boxes, services);
        frame->Show();
        frame->Layout();
        // Gives the shown frame 50 ms to lay out and run its first events before a test touches
        // it.
        PumpFor(std::chrono::milliseconds(50));
    }
    void TearDown() override {
        // Destroy only queues a top-level window for deletion. The idle pump that follows lets
        // that deletion happen while the fixture still runs.
        frame->Destroy();
        PumpForIdle(std::chrono::milliseconds(30));
    }

    /// The open top-level windows of type T.
    template <typename T>
    static std::vector<T*> Windows() {
        std::vector<T*> found;
        for (wxWindow* w : wxTopLevelWindows) {
            // Windows already queued in wxPendingDelete still appear in wxTopLevelWindows, for
            // example a closed palette awaiting idle deletion. They are skipped so callers see
            // only the live ones.
            if (auto* t = dynamic_cast<T*>(w); t && !wxPendingDelete.Member(w)) found.push_back(t);
        }
        return found;
    }
    /// Presses a button as a click would.
    static void Press(wxWindow* parent, int id) {
        // The cast gives null when the id is missing or belongs to a control that is not a button.
        // ASSERT_NE then ends the helper early and reports the id.
        auto* button = dynamic_cast<wxButton*>(parent->FindWindow(id));
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        // The event is handled synchronously and propagates to the parents like a real click, so
        // no pump is needed afterwards.
        button->ProcessWindowEvent(event);
    }
    // wxRadioButton::SetValue emits no event, so the event is built by hand. The value is set
    // first and SetInt(1) is added so the handler sees the button already checked, as after a real
    // click.
    void ChooseType(int id) {
        auto* radio = dynamic_cast<wxRadioButton*>(view->FindWindow(id));
        ASSERT_NE(radio, nullptr);
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        event.SetInt(1);
        radio->ProcessWindowEvent(event);
    }
    /// Clicks the palette's symbol button at index with the mouse, then lets the owner's
    /// change handling run.
    static void ClickSymbol(SpecialCharPalette* palette, int index) {
        // The index must lie within m_btnSymbols, because it is used without a check.
        CHoverButton* button = palette->m_btnSymbols[index];
        // Both halves of a click are sent in order, down then up, at (5,5) in button coordinates.
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(wxPoint(5, 5));
            event.SetEventObject(button);
            button->ProcessWindowEvent(event);
        }
        // An always-true PumpUntil followed by a 10 ms pump gives queued and newly posted events a
        // chance to run before the caller inspects the result.
        PumpUntil([] { return true; });
        PumpFor(std::chrono::milliseconds(10));
    }
    /// Opens the SMS palette with the view's 특수문자.
    CSMSSpecialCharDlg* OpenSmsPalette() {
        Press(view, view_id::kSpecialChar);
        // The result is null when pressing did not leave an SMS palette in m_pSpecialCharDlg, so
        // callers must check it.
        return dynamic_cast<CSMSSpecialCharDlg*>(view->m_pSpecialCharDlg);
    }
    /// Chooses a message type and waits until its editor's first reset has run.
    template <typename Editor>
    Editor* OpenEditorOf(int typeId, ViewPopup* CPellora2View::*slot) {
        ChooseType(typeId);
        auto* editor = dynamic_cast<Editor*>(view->*slot);
        EXPECT_NE(editor, nullptr);
        if (!editor) return nullptr;
        // "0 / 2000 byte" is the counter of an empty editor, so reaching it within 3 s shows the
        // first reset has finished.
        EXPECT_TRUE(PumpUntil([editor] { return editor->CounterText() == "0 / 2000 byte"; },
                              std::chrono::seconds(3)));
        return editor;
    }
    /// Opens the LMS editor (LMS chosen).
    CLMSEditDlg* OpenEditor() {
        return OpenEditorOf<CLMSEditDlg>(view_id::kTypeLms, &CPellora2View::m_pLMSEditDlg);
    }
    /// Opens the MMS editor (MMS chosen).
    CMMSEditDlg* OpenMmsEditor() {
        return OpenEditorOf<CMMSEditDlg>(view_id::kTypeMms, &CPellora2View::m_pMMSEditDlg);
    }
    // Converts to UTF-8 so Korean text compares equal to the tests' UTF-8 literals.
    static std::string Value(wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }

    wxFrame* frame = nullptr;
    CPellora2View* view = nullptr;
    // state and boxes are members declared after view, so they outlive every helper call.
    SharedState state;
    RecordingMessageBoxService boxes;
};

}  // namespace pellora::test
