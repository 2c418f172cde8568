/*
 * Builds a frame whose panel holds two multi-line CClickEdit slots (ids 1001 and 1003) and a
 * CHandCursorEdit (1002), and records each double-click notification that reaches the panel. SetUp
 * shows the frame and waits until it is shown; TearDown destroys it and waits for it to go.
 * DoubleClick hands a synthetic left double click straight to an edit's own handlers, with no
 * pointer involved, so its notifications arrive before it returns.
 */
#pragma once
// Two click-notifying slots and a hand-cursor edit on a panel that records their notifications.

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <string>
#include <vector>

#include "client/widgets/click_edit.h"
#include "client/widgets/edit_dblclk.h"
#include "client/widgets/hand_cursor_edit.h"
#include "tests/support/wx/event_pump.h"

namespace pellora::test {

class ClickEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "edits", wxDefaultPosition, wxSize(400, 300));
        panel = new wxPanel(frame);
        slotA =
            new CClickEdit(panel, 1001, "stored", wxPoint(10, 10), wxSize(150, 80), wxTE_MULTILINE);
        slotB =
            new CClickEdit(panel, 1003, "other", wxPoint(170, 10), wxSize(150, 80), wxTE_MULTILINE);
        handEdit = new CHandCursorEdit(panel, 1002, "free", wxPoint(10, 120), wxSize(150, 30));
        // The two notification kinds are kept in separate vectors, so a test can tell which kind
        // each control sent.
        panel->Bind(EVT_EDIT_DBLCLK, [this](wxCommandEvent& e) {
            notes.push_back(e.GetEventObject());
            wParams.push_back(e.GetInt());
        });
        panel->Bind(EVT_EN_EDIT_DBLCLK, [this](wxCommandEvent& e) {
            commandIds.push_back(e.GetId());
            codes.push_back(e.GetInt());
        });
        frame->Show();
        ASSERT_TRUE(WaitShown(frame));
    }
    void TearDown() override { EXPECT_TRUE(DestroyAndWait(frame)); }
    static void DoubleClick(wxTextCtrl* edit) {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(edit);
        event.SetId(edit->GetId());
        edit->ProcessWindowEvent(event);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CClickEdit* slotA = nullptr;
    CClickEdit* slotB = nullptr;
    CHandCursorEdit* handEdit = nullptr;
    // notes and wParams grow together, one entry for each EVT_EDIT_DBLCLK; commandIds and codes
    // grow together, one for each EVT_EN_EDIT_DBLCLK.
    std::vector<wxObject*> notes;
    std::vector<int> wParams;
    std::vector<int> commandIds;
    std::vector<int> codes;
};

}  // namespace pellora::test
