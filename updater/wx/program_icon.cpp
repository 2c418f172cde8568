/*
 * Draws the 32 x 32 program icon in code into a memory bitmap: a red rounded square holding a
 * white arrow that points down into a white tray.
 */
#include "updater/wx/program_icon.h"

#include <wx/dcmemory.h>

namespace pellora::updater {

wxBitmap ProgramIconBitmap() {
    wxBitmap bitmap(32, 32);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(180, 0, 0), 2));
    dc.SetBrush(wxBrush(wxColour(230, 40, 40)));
    dc.DrawRoundedRectangle(2, 2, 28, 28, 6);
    // A downward arrow into a tray: "fetching the new program".
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(13, 7, 6, 9);
    const wxPoint head[] = {wxPoint(8, 15), wxPoint(24, 15), wxPoint(16, 23)};
    dc.DrawPolygon(3, head);
    dc.DrawRectangle(8, 24, 16, 2);
    // Deselects the bitmap so the memory DC releases it before it is returned.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace pellora::updater
