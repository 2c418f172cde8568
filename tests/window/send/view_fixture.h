#pragma once
// The main view in a frame of the main window's size, with recording boxes, stand-in editors and
// a scripted open-file dialog.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "client/recipients/recipient_grid.h"
#include "client/view/main_view_services.h"
#include "client/view/pellora2_view.h"
#include "platform/chosen_folder.h"
#include "platform/cp949.h"
#include "tests/support/recording_clock.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/wx/event_pump.h"
#include "tests/support/wx/real_seams.h"
#include "view_input.h"

namespace pellora::test {

/// An editor or palette that closes as the real ones do: its close routine runs the view's
/// ResetToSms (editors), then clears the view's pointer, guarded against a second run.
class FakePopup : public ViewPopup {
  public:
    FakePopup(MainViewHost& view, std::string kind, std::vector<std::string>& log, bool editor)
        : m_view(view), m_kind(std::move(kind)), m_log(log), m_editor(editor) {
        m_log.push_back("open " + m_kind);
    }
    void BringToFront() override { m_log.push_back("front " + m_kind); }
    void DestroyPopup() override {
        if (m_closing) return;
        m_closing = true;
        m_log.push_back("close " + m_kind);
        if (m_editor) m_view.ResetToSms();
        m_view.PopupClosed(this);
    }
    /// The window's own close box.
    void CloseBox() { DestroyPopup(); }

  private:
    MainViewHost& m_view;
    std::string m_kind;
    std::vector<std::string>& m_log;
    bool m_editor;
    bool m_closing = false;
};

/// A frame of 850 x 750 holding the view.
class ViewFixture : public ::testing::Test {
  protected:
    void SetUp() override { MakeView(); }
    void TearDown() override {
        EXPECT_TRUE(DestroyAndWait(frame));
        popups.clear();
        chosen_folder::Forget();  // the next test's dialogs start in the current folder again
    }

    void MakeView() {
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(850, 750));
        MainViewServices services;
        auto factory = [this](const char* kind, bool editor) {
            return [this, kind, editor](MainViewHost& v) -> ViewPopup* {
                popups.push_back(std::make_unique<FakePopup>(v, kind, log, editor));
                return popups.back().get();
            };
        };
        services.lmsEditor = factory("LMS", true);
        services.mmsEditor = factory("MMS", true);
        services.specialChars = factory("palette", false);
        services.smsMessageBox = [this](MainViewHost&) {
            log.push_back("sms box");
            return true;
        };
        services.chooser = &chooser;
        services.http = http;
        services.clock = &clock;
        view = new CPellora2View(frame, state, boxes, WithRealSeams(services));
        frame->Show();
        frame->Layout();
        ASSERT_TRUE(WaitShown(frame));
    }

    template <typename T>
    T* Control(int id) {
        return ViewControl<T>(*view, id);
    }

    /// Presses a button as a click would.
    void Press(int id) { PressButton(*view, id); }
    /// Ticks or unticks a check box as a click would.
    void Tick(int id, bool on) { TickBox(*view, id, on); }
    /// Presses a radio button (also the one chosen already).
    void PressRadio(int id) { PressRadioButton(*view, id); }
    /// Chooses item index of a drop-down list as the user would.
    void Choose(int id, int index) { ChooseItem(*view, id, index); }
    /// Types text (UTF-8) into an edit at its caret, as typing would, and lets the events
    /// that follow run.
    void Type(int id, const std::string& utf8) {
        Control<wxTextCtrl>(id)->WriteText(wxString::FromUTF8(utf8));
        EXPECT_TRUE(Settle());
    }
    std::string Text(int id) { return Control<wxWindow>(id)->GetLabel().utf8_string(); }
    std::string Value(int id) { return Control<wxTextCtrl>(id)->GetValue().utf8_string(); }
    std::string Label(int id) { return Control<wxStaticText>(id)->GetLabel().utf8_string(); }
    std::vector<std::string> Items(int id) {
        std::vector<std::string> items;
        for (const wxString& s : Control<wxChoice>(id)->GetStrings())
            items.push_back(s.utf8_string());
        return items;
    }
    int Selection(int id) { return Control<wxChoice>(id)->GetSelection(); }
    bool Enabled(int id) { return Control<wxWindow>(id)->IsEnabled(); }
    bool Checked(int id) {
        if (auto* c = dynamic_cast<wxCheckBox*>(view->FindWindow(id))) return c->GetValue();
        return Control<wxRadioButton>(id)->GetValue();
    }
    /// Data rows of the grid (UTF-8 texts of column 0).
    std::vector<std::string> Column0() {
        std::vector<std::string> out;
        const GridModel& m = view->m_grid->Model();
        for (int r = 1; r < m.RowCount(); ++r) out.push_back(cp949::ToUtf8(m.Text(r, 0)));
        return out;
    }
    /// Fills the grid with rows numbered 1..rows and two columns.
    void FillGrid(int rows) {
        GridModel& m = view->m_grid->Model();
        m.SetColumnCount(2);
        m.SetRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r) {
            m.SetText(r, 0, std::to_string(r));
            m.SetText(r, 1, "0101234000" + std::to_string(r % 10));
        }
        view->m_grid->SyncLayout();
    }
    /// The grid is the empty layout.
    void ExpectEmptyGrid() {
        const GridModel& m = view->m_grid->Model();
        EXPECT_EQ(m.RowCount(), 2);
        EXPECT_EQ(m.ColumnCount(), 1);
        EXPECT_EQ(cp949::ToUtf8(m.Text(0, 0)), " 번호 ");
        EXPECT_EQ(m.Text(1, 0), " 1");
        EXPECT_EQ(m.Background(0, 0), kHeaderBackground);
        EXPECT_EQ(view->m_grid->GetNumberRows(), 1);
        EXPECT_EQ(view->m_grid->GetNumberCols(), 1);
    }
    bool Open(const std::string& kind) const {
        int opened = 0;
        for (const std::string& e : log) {
            if (e == "open " + kind) ++opened;
            if (e == "close " + kind) --opened;
        }
        return opened > 0;
    }
    FakePopup* Popup(ViewPopup* p) { return static_cast<FakePopup*>(p); }

    wxFrame* frame = nullptr;
    CPellora2View* view = nullptr;
    SharedState state;
    RecordingMessageBoxService boxes;
    ScriptedFileChooser chooser;  ///< the open-file dialogs of the imports
    RecordingClock clock;         ///< the view's clock: the system's time until a test sets one
    HttpClient* http =
        nullptr;  ///< the view's HTTP client; nullptr: the test program's libcurl client
    std::vector<std::string> log;
    std::vector<std::unique_ptr<FakePopup>> popups;
};

}  // namespace pellora::test
