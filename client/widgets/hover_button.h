#pragma once
// The client's image button: one frame of a three-frame bitmap for its normal, pressed and
// hovered looks.

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

class wxDC;

namespace pellora {

/// A push button whose whole face is one frame of its bitmap: frame 1 normal, frame 2 pressed,
/// frame 3 hovered. A click sends wxEVT_BUTTON with the button's id to its parent. It draws no
/// focus mark, shows no tool tip and has no disabled look.
class CHoverButton : public wxWindow {
  public:
    /// The frames shown, by their index in the bitmap.
    enum Frame { kNormal = 0, kPressed = 1, kHovered = 2 };
    /// How long the pointer rests on the button before it counts as hovered.
    static constexpr int kHoverTimeMs = 1;

    /// A button whose window is made by Create.
    CHoverButton();
    /// The button window as a child of parent.
    CHoverButton(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);
    ~CHoverButton() override;

    /// Creates the button window as a child of parent.
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    /// Takes the three-frame bitmap and resizes the button to one frame, keeping its position.
    /// Reports success whatever the bitmap.
    bool LoadBitmap(const wxBitmap& frames);

    /// Draws the frame for the given state at (0, 0) of dc: pressed when selected, else hovered
    /// while m_bHover is set, else normal.
    void DrawItem(wxDC& dc, bool selected);

    /// The frame the button shows now.
    Frame ShownFrame() const;
    /// Whether the button is held down (mouse over it with its button down, or the space bar).
    bool IsPressed() const { return (m_bMouseDown && m_bPointerInside) || m_bSpaceDown; }

    bool AcceptsFocus() const override { return true; }

    bool m_bHover = false;     ///< the pointer rests on the button
    int m_nFrameWidth = 0;     ///< width of one frame (bitmap width / 3)
    int m_nFrameHeight = 0;    ///< height of the frames
    wxBitmap m_bmpFrames;      ///< the three frames side by side
    bool m_bTracking = false;  ///< a hover report is asked for this visit of the pointer

  private:
    void BindEvents();
    void OnPaint(wxPaintEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnMouseHover(wxTimerEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void Click();
    void Repaint();

    wxTimer m_hoverTimer;
    bool m_bMouseDown = false;
    bool m_bPointerInside = false;
    bool m_bSpaceDown = false;

    wxDECLARE_ABSTRACT_CLASS(CHoverButton);
};

}  // namespace pellora
