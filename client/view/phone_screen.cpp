/*
 * Paints a panel as a telephone: a dark rounded body, a small earpiece bar centred near the top,
 * and a light rim 3 pixels outside the screen area set by kSide, kTop and kBottom. The background
 * is first cleared to the parent's colour, so the body's rounded corners blend with it.
 */
#include "client/view/phone_screen.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <memory>

namespace pellora {

PhoneScreen::PhoneScreen(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PhoneScreen::OnPaint, this);
}

void PhoneScreen::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const wxSize size = GetClientSize();
    std::unique_ptr<wxGraphicsContext> gc{wxGraphicsContext::Create(dc)};
    if (!gc) return;
    // The body.
    gc->SetBrush(wxBrush(wxColour(58, 64, 82)));
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->DrawRoundedRectangle(0, 0, size.GetWidth() - 1, size.GetHeight() - 1, 12);
    // The earpiece.
    gc->SetBrush(wxBrush(wxColour(120, 126, 146)));
    gc->DrawRoundedRectangle(size.GetWidth() / 2 - 16, 6, 32, 4, 2);
    // The screen's rim.
    gc->SetBrush(wxBrush(wxColour(205, 222, 240)));
    // For a 200×300 panel the rim starts at (7, 13) and measures 186 by 280.
    gc->DrawRoundedRectangle(kSide - 3, kTop - 3, size.GetWidth() - 2 * kSide + 6,
                             size.GetHeight() - kTop - kBottom + 6, 4);
}

}  // namespace pellora
