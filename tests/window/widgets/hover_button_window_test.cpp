// The hover button: which frame it shows for the pointer and presses, and its clicks.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "client/widgets/hover_button.h"
#include "tests/support/wx/event_pump.h"

namespace pellora::test {
namespace {

// Three solid frames of 20 x 10 pixels and two columns more (62 wide): red, green, blue,
// then white columns that are never shown.
wxBitmap ThreeFrames() {
    wxBitmap bitmap(62, 10, 24);
    wxMemoryDC dc(bitmap);
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxColour colours[] = {*wxRED, *wxGREEN, *wxBLUE, *wxWHITE};
    for (int i = 0; i < 4; ++i) {
        dc.SetBrush(wxBrush(colours[i]));
        dc.DrawRectangle(i * 20, 0, i == 3 ? 2 : 20, 10);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

class HoverButtonWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "hover", wxPoint(50, 50), wxSize(200, 100));
        // A panel in between: a frame would stretch its only child over its client area.
        auto* panel = new wxPanel(frame);
        button = new CHoverButton(panel, 1234, wxPoint(7, 9), wxSize(100, 40));
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { clicks.push_back(e.GetId()); });
        frame->Show();
        ASSERT_TRUE(WaitShown(frame));
    }
    void TearDown() override { EXPECT_TRUE(DestroyAndWait(frame)); }
    void Mouse(wxEventType type, int x = 5, int y = 5) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    void Key(wxEventType type, int code) {
        wxKeyEvent event(type);
        event.m_keyCode = code;
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    // The colour DrawItem puts at (x, y) of a 30 x 12 canvas.
    wxColour Drawn(bool selected, int x = 3, int y = 3) {
        wxBitmap canvas(30, 12, 24);
        {
            wxMemoryDC dc(canvas);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            button->DrawItem(dc, selected);
        }
        const wxImage image = canvas.ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    wxFrame* frame = nullptr;
    CHoverButton* button = nullptr;
    std::vector<int> clicks;
};

TEST_F(HoverButtonWindow, LoadsItsFramesAndSizesItselfToOneKeepingItsPosition) {
    EXPECT_EQ(button->m_nFrameWidth, 0);
    EXPECT_TRUE(button->LoadBitmap(ThreeFrames()));
    EXPECT_EQ(button->m_nFrameWidth, 20);  // 62 / 3
    EXPECT_EQ(button->m_nFrameHeight, 10);
    EXPECT_EQ(button->GetSize(), wxSize(20, 10));
    EXPECT_EQ(button->GetPosition(), wxPoint(7, 9));
    EXPECT_TRUE(wxString(button->GetClassInfo()->GetClassName()) == "CHoverButton");
    EXPECT_TRUE(button->IsKindOf(wxCLASSINFO(wxWindow)));

    // Pressed wins over hovered; only one frame's width is copied.
    EXPECT_EQ(Drawn(false), *wxRED);
    EXPECT_EQ(Drawn(true), *wxGREEN);
    button->m_bHover = true;
    EXPECT_EQ(Drawn(false), *wxBLUE);
    EXPECT_EQ(Drawn(true), *wxGREEN);
    EXPECT_EQ(Drawn(false, 19, 9), *wxBLUE);
    EXPECT_EQ(Drawn(false, 20, 3), *wxBLACK);  // the two spare columns never show
    EXPECT_EQ(Drawn(false, 3, 10), *wxBLACK);
    // No bitmap at all: nothing is drawn and nothing fails.
    EXPECT_TRUE(button->LoadBitmap(wxNullBitmap));
    EXPECT_EQ(Drawn(false), *wxBLACK);
}

TEST_F(HoverButtonWindow, HoversAfterARestAndIsNormalTheMomentThePointerLeaves) {
    button->LoadBitmap(ThreeFrames());
    EXPECT_EQ(button->ShownFrame(), CHoverButton::kNormal);
    Mouse(wxEVT_MOTION);
    EXPECT_TRUE(button->m_bTracking);
    EXPECT_FALSE(button->m_bHover);
    ASSERT_TRUE(PumpUntil("the button hovered", [this] { return button->m_bHover; }));
    EXPECT_EQ(button->ShownFrame(), CHoverButton::kHovered);
    Mouse(wxEVT_MOTION, 6, 6);
    EXPECT_TRUE(button->m_bHover);
    Mouse(wxEVT_LEAVE_WINDOW, 30, 30);
    EXPECT_FALSE(button->m_bHover);
    EXPECT_FALSE(button->m_bTracking);
    EXPECT_EQ(button->ShownFrame(), CHoverButton::kNormal);
    // Leaving before the rest is over: no hover report comes late.
    Mouse(wxEVT_MOTION);
    Mouse(wxEVT_LEAVE_WINDOW, 30, 30);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(button->m_bHover);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HoverButtonWindow, PressedWhileHeldThenClicksOnReleaseOverIt) {
    button->LoadBitmap(ThreeFrames());
    Mouse(wxEVT_MOTION);
    ASSERT_TRUE(PumpUntil("the button hovered", [this] { return button->m_bHover; }));
    Mouse(wxEVT_LEFT_DOWN);
    EXPECT_EQ(button->ShownFrame(), CHoverButton::kPressed);
    // Dragged off while held: not pressed; back over it: pressed again.
    Mouse(wxEVT_MOTION, 50, 50);
    EXPECT_NE(button->ShownFrame(), CHoverButton::kPressed);
    Mouse(wxEVT_MOTION, 4, 4);
    EXPECT_EQ(button->ShownFrame(), CHoverButton::kPressed);
    Mouse(wxEVT_LEFT_UP, 4, 4);
    EXPECT_EQ(button->ShownFrame(), CHoverButton::kHovered);
    EXPECT_EQ(clicks, std::vector<int>{1234});

    // Released elsewhere after leaving: no click, normal look.
    Mouse(wxEVT_LEFT_DOWN);
    Mouse(wxEVT_LEAVE_WINDOW, 50, 50);
    Mouse(wxEVT_LEFT_UP, 50, 50);
    EXPECT_EQ(button->ShownFrame(), CHoverButton::kNormal);
    EXPECT_EQ(clicks.size(), 1u);

    // The space bar presses and clicks; other keys do nothing.
    Key(wxEVT_KEY_DOWN, WXK_SPACE);
    EXPECT_EQ(button->ShownFrame(), CHoverButton::kPressed);
    Key(wxEVT_KEY_UP, WXK_SPACE);
    EXPECT_EQ(button->ShownFrame(), CHoverButton::kNormal);
    Key(wxEVT_KEY_DOWN, 'A');
    Key(wxEVT_KEY_UP, 'A');
    EXPECT_EQ(clicks, (std::vector<int>{1234, 1234}));
    // A key release without its press clicks nothing.
    Key(wxEVT_KEY_UP, WXK_SPACE);
    EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
}  // namespace pellora::test
