/*
 * Draws one bitmap centred in a borderless control over the parent's background colour, and
 * forwards left and right mouse presses to an optional callback.
 */
#include "client/shell/logo_picture.h"

#include <wx/dcbuffer.h>

namespace pellora {

LogoPicture::LogoPicture(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                         const wxBitmap& picture)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE), m_picture(picture) {
    // The paint style is needed by wxAutoBufferedPaintDC; OnPaint clears the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetCursor(wxCursor(wxCURSOR_HAND));
    Bind(wxEVT_PAINT, &LogoPicture::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &LogoPicture::OnPress, this);
    Bind(wxEVT_RIGHT_DOWN, &LogoPicture::OnPress, this);
}

void LogoPicture::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    if (!m_picture.IsOk()) return;
    const wxSize size = GetClientSize();
    // A bitmap wider than the control gets a negative offset and is clipped evenly: control 100,
    // bitmap 120 gives x = -10.
    dc.DrawBitmap(m_picture, (size.x - m_picture.GetWidth()) / 2,
                  (size.y - m_picture.GetHeight()) / 2, true);
}

void LogoPicture::OnPress(wxMouseEvent& event) {
    if (m_onPress) m_onPress();
    // Skip lets the default press handling run after the callback.
    event.Skip();
}

}  // namespace pellora
