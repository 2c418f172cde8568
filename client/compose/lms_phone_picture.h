#pragma once
// The picture behind the LMS editor's fields: a telephone whose screen shows a title field and
// a body field.

#include <wx/panel.h>

namespace pellora {

/// A panel painted as a telephone; the title, body and counter lie on its screen.
class LmsPhonePicture : public wxPanel {
  public:
    /// The screen area inside the telephone, in the panel's pixels.
    static wxRect ScreenArea(const wxSize& size);

    /// The picture at (0, 0) of parent with the given size.
    LmsPhonePicture(wxWindow* parent, const wxSize& size);

  private:
    void OnPaint(wxPaintEvent& event);
};

}  // namespace pellora
