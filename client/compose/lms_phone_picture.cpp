/*
 * Draws the telephone behind the LMS fields. The panel paints itself through a buffered DC: it
 * clears to the parent's background, then a graphics context draws the body, the earpiece, the
 * home key and a light screen frame. ScreenArea holds the screen geometry, so painting and any
 * field placed on the screen use the same rectangle.
 */
#include "client/compose/lms_phone_picture.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <memory>

namespace pellora {
namespace {

// Insets of the screen inside the panel: 12 px on each side, 30 px at the top and 40 px at the
// bottom.
constexpr int kSide = 12;
constexpr int kTop = 30;
constexpr int kBottom = 40;

}  // namespace

wxRect LmsPhonePicture::ScreenArea(const wxSize& size) {
    // For example, a 300 by 253 panel gives a screen at (12, 30) that is 276 by 183 pixels.
    return wxRect(kSide, kTop, size.GetWidth() - 2 * kSide, size.GetHeight() - kTop - kBottom);
}

LmsPhonePicture::LmsPhonePicture(wxWindow* parent, const wxSize& size)
    : wxPanel(parent, wxID_ANY, wxPoint(0, 0), size, wxBORDER_NONE | wxTAB_TRAVERSAL) {
    // wxBG_STYLE_PAINT is needed by wxAutoBufferedPaintDC and stops the default background erase.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &LmsPhonePicture::OnPaint, this);
}

void LmsPhonePicture::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const wxSize size = GetClientSize();
    std::unique_ptr<wxGraphicsContext> gc{wxGraphicsContext::Create(dc)};
    // Without a graphics context only the background clear is shown.
    if (!gc) return;
    // The body of the telephone.
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(wxColour(58, 64, 82)));
    gc->DrawRoundedRectangle(2, 2, size.GetWidth() - 5, size.GetHeight() - 5, 18);
    // The earpiece and the home key.
    gc->SetBrush(wxBrush(wxColour(120, 126, 146)));
    gc->DrawRoundedRectangle(size.GetWidth() / 2 - 20, 12, 40, 5, 2);
    // The home key is a 24 px circle, centred across the panel and starting 8 px into the bottom
    // 40 px strip.
    gc->DrawEllipse(size.GetWidth() / 2 - 12, size.GetHeight() - kBottom + 8, 24, 24);
    // The screen.
    const wxRect screen = ScreenArea(size);
    gc->SetBrush(wxBrush(wxColour(195, 217, 245)));
    // The frame reaches 3 px past ScreenArea on every side, so fields laid on that area sit inside
    // it.
    gc->DrawRoundedRectangle(screen.x - 3, screen.y - 3, screen.width + 6, screen.height + 6, 4);
}

}  // namespace pellora
