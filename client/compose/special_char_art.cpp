/*
 * Draws the three-frame face of a palette symbol button into one 24-bit bitmap. Each 19-pixel
 * frame is filled with its background and shows the symbol centred, clipped inside the border. The
 * border pixels are then set directly on an image copy.
 */
#include "client/compose/special_char_art.h"

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

namespace pellora::special_char_art {
namespace {

void DrawFrame(wxDC& dc, int left, const wxString& symbol, const wxColour& text,
               const wxColour& back) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(back));
    dc.DrawRectangle(left, 0, kFrameSize, kFrameSize);
    dc.SetTextForeground(text);
    dc.SetTextBackground(back);
    const wxSize extent = dc.GetTextExtent(symbol);
    // Inside the border: the glyph never covers it.
    dc.SetClippingRegion(left + 1, 1, kFrameSize - 2, kFrameSize - 2);
    // The glyph is centred by its extent, so a glyph 11 pixels wide starts at left + 4.
    dc.DrawText(symbol, left + (kFrameSize - extent.GetWidth()) / 2,
                (kFrameSize - extent.GetHeight()) / 2);
    dc.DestroyClippingRegion();
}

}  // namespace

wxBitmap SymbolFrames(const std::string& utf8Symbol) {
    wxBitmap bitmap(kBitmapWidth, kFrameSize, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(wxFontInfo(9).FaceName("NanumGothic")));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxString symbol = wxString::FromUTF8(utf8Symbol);
    DrawFrame(dc, 0, symbol, kNormalText, kNormalBack);
    DrawFrame(dc, kFrameSize, symbol, kPressedText, kPressedBack);
    DrawFrame(dc, 2 * kFrameSize, symbol, kHoveredText, kHoveredBack);
    // Releases the bitmap from the DC so that the drawing is in it before the conversion.
    dc.SelectObject(wxNullBitmap);
    // The borders pixel by pixel: a drawn line may be smoothed into its neighbours.
    wxImage image = bitmap.ConvertToImage();
    // The frames start at x 0, 19 and 38, and each k sets one pixel on the top, bottom, left and
    // right edges.
    for (int frame = 0; frame < 3; ++frame) {
        const int left = frame * kFrameSize;
        for (int k = 0; k < kFrameSize; ++k) {
            for (const wxPoint& p : {wxPoint(left + k, 0), wxPoint(left + k, kFrameSize - 1),
                                     wxPoint(left, k), wxPoint(left + kFrameSize - 1, k)}) {
                image.SetRGB(p.x, p.y, kBorder.Red(), kBorder.Green(), kBorder.Blue());
            }
        }
    }
    return wxBitmap(image, 24);
}

}  // namespace pellora::special_char_art
