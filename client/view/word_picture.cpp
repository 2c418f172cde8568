/*
 * A fixed-size control that paints one word in bold white, centred on a rounded tag filled with
 * kTagColour.
 */
#include "client/view/word_picture.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

#include <memory>

namespace pellora {
namespace {

const wxColour kTagColour(74, 96, 168);

}  // namespace

WordPicture::WordPicture(wxWindow* parent, const std::string& word)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), m_word(word) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxFont font = parent->GetFont();
    font.MakeBold();
    SetFont(font);
    const wxSize text = GetTextExtent(wxString::FromUTF8(m_word));
    // This adds 7 px on each side and 4 px above and below: a 40 x 15 word gives a 54 x 23 tag.
    const wxSize size(text.GetWidth() + 14, text.GetHeight() + 8);
    SetMinSize(size);
    SetSize(size);
    Bind(wxEVT_PAINT, &WordPicture::OnPaint, this);
}

void WordPicture::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    // Clearing to the parent's colour lets the corners outside the rounded tag blend in.
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    const wxSize size = GetClientSize();
    // Without a graphics context only the word is drawn, on the parent's colour.
    if (std::unique_ptr<wxGraphicsContext> gc{wxGraphicsContext::Create(dc)}) {
        gc->SetBrush(wxBrush(kTagColour));
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->DrawRoundedRectangle(0, 0, size.GetWidth() - 1, size.GetHeight() - 1, 4);
    }
    dc.SetFont(GetFont());
    dc.SetTextForeground(*wxWHITE);
    const wxString word = wxString::FromUTF8(m_word);
    const wxSize text = dc.GetTextExtent(word);
    dc.DrawText(word, (size.GetWidth() - text.GetWidth()) / 2,
                (size.GetHeight() - text.GetHeight()) / 2);
}

}  // namespace pellora
