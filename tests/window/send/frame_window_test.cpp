// The main view inside the real main frame: the pages read at login, on 잔액새로고침 and after a
// send result, the layout of the logged-in form, and its screenshot.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>

#include "client/shell/notice_dlg.h"
#include "client/view/main_view_ids.h"
#include "client/view/reserve_date_picker.h"
#include "frame_view_fixture.h"

namespace pellora::test {
namespace {

using std::chrono::milliseconds;

// Every control lies inside its parent's client area and has at least the size its content
// needs (a label with a fixed width holds its text).
// Room a drop-down list needs beside its text (padding and the arrow).
constexpr int kChoiceArrow = 44;

void ExpectNothingClipped(wxWindow* parent, std::vector<std::string>& problems) {
    const wxSize area = parent->GetClientSize();
    for (wxWindow* child : parent->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel()) continue;
        const wxRect r = child->GetRect();
        const std::string name = wxString(child->GetClassInfo()->GetClassName()).utf8_string() +
                                 std::string(" ") + std::to_string(child->GetId()) + " '" +
                                 child->GetLabel().utf8_string() + "'";
        if (r.GetLeft() < 0 || r.GetTop() < 0 || r.GetRight() >= area.GetWidth() ||
            r.GetBottom() >= area.GetHeight()) {
            problems.push_back(name + " overflows its parent");
        }
        const wxSize best = child->GetBestSize();
        const bool fixedLabel =
            child->HasFlag(wxST_NO_AUTORESIZE) && dynamic_cast<wxStaticText*>(child) != nullptr;
        if (fixedLabel) {
            if (child->GetTextExtent(child->GetLabel()).GetWidth() > r.GetWidth()) {
                problems.push_back(name + " cuts its text");
            }
        } else if (dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<ReserveDatePicker*>(child)) {
            // An edit scrolls its text: only its height must fit.
            if (r.GetHeight() < best.GetHeight()) problems.push_back(name + " too low");
        } else if (auto* choice = dynamic_cast<wxChoice*>(child)) {
            // A list may be narrower than the toolkit likes, not narrower than its items.
            int widest = 0;
            for (const wxString& item : choice->GetStrings()) {
                widest = std::max(widest, choice->GetTextExtent(item).GetWidth());
            }
            if (r.GetWidth() < widest + kChoiceArrow || r.GetHeight() < best.GetHeight()) {
                problems.push_back(name + " cuts its items");
            }
        } else if (dynamic_cast<wxControl*>(child) && !dynamic_cast<wxGrid*>(child) &&
                   !dynamic_cast<wxStaticBox*>(child) &&
                   (r.GetWidth() < best.GetWidth() || r.GetHeight() < best.GetHeight())) {
            problems.push_back(name + " smaller than its content " + std::to_string(r.GetWidth()) +
                               "x" + std::to_string(r.GetHeight()) + " < " +
                               std::to_string(best.GetWidth()) + "x" +
                               std::to_string(best.GetHeight()));
        }
        // Composite controls lay out their own parts.
        if (!dynamic_cast<wxControl*>(child) || dynamic_cast<wxStaticBox*>(child)) {
            ExpectNothingClipped(child, problems);
        }
    }
}

void SaveScreenshot(wxWindow* window, const std::string& path) {
    const wxRect rect = window->GetScreenRect();
    wxBitmap shot(rect.GetWidth(), rect.GetHeight());
    wxMemoryDC memory(shot);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(), rect.GetY());
    memory.SelectObject(wxNullBitmap);
    shot.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

TEST_F(MainViewInFrame, LoginRefreshAndSendResultReadTheBalancePages) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->MainView(), view);
    LogIn();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"ClientStatview.jsp", "Rcvcallbackview.jsp"}));
    EXPECT_EQ(Label(view_id::kBalance), "12,000,000");
    EXPECT_EQ(Label(view_id::kCount), "[SMS] 600000 / [LMS] 240000 / [MMS] 60000 ");
    EXPECT_EQ(view->m_comboCallback.items.size(), 3u);

    wxCommandEvent press(wxEVT_BUTTON, view_id::kRefreshBalance);
    view->FindWindow(view_id::kRefreshBalance)->ProcessWindowEvent(press);
    EXPECT_EQ(Pages().size(), 3u);
    EXPECT_EQ(Pages().back(), "ClientStatview.jsp");

    // A send result of 12 messages arrives on the login connection.
    sim->control("push_login?hex=0000000700000008000000010000000c");
    ASSERT_TRUE(PumpUntil("the four pages read at login", [this] { return Pages().size() >= 4; }));
    EXPECT_EQ(Pages().back(), "ClientStatview.jsp");

    // The logout clears the balance and the callback numbers.
    frame->Logout();
    EXPECT_EQ(Label(view_id::kBalance), "");
    EXPECT_EQ(Label(view_id::kPrice), "");
    EXPECT_TRUE(view->m_comboCallback.items.empty());
}

TEST_F(MainViewInFrame, LoggedInFormFitsTheWindow) {
    LogIn();
    boxes.Clear();
    // Close the notice window the login opened, so the form is seen whole.
    if (frame->m_pNoticeDlg) frame->m_pNoticeDlg->Hide();
    // A full SMS and a chosen callback number.
    std::string text;
    for (int i = 0; i < 45; ++i) text += i % 9 == 8 ? "\n" : "안";
    view->m_editMessage->WriteText(wxString::FromUTF8(text));
    view->m_comboCallback.selection = 1;
    view->UpdateData(false);
    EXPECT_EQ(Label(view_id::kByteCount), "85 / 90 byte");
    frame->Raise();
    ASSERT_TRUE(Settle(IdleTime::Run));

    const wxRect inFrame = view->GetRect();
    const wxSize client = frame->GetClientSize();
    EXPECT_GE(inFrame.GetTop(), 0);
    EXPECT_LE(inFrame.GetBottom(), client.GetHeight());
    EXPECT_LE(inFrame.GetRight(), client.GetWidth());
    std::vector<std::string> problems;
    ExpectNothingClipped(view, problems);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    // The grid keeps a useful height.
    EXPECT_GE(view->FindWindow(view_id::kGrid)->GetSize().GetHeight(), 120);

    if (const char* path = std::getenv("PELLORA_VIEW_SCREENSHOT")) SaveScreenshot(frame, path);
}

}  // namespace
}  // namespace pellora::test
