#pragma once
// The three picture controls: the compose pane's slots, the saved box's pictures and the image
// viewer's picture. They share PictureStaticBase and differ only in how they size a picture.

#include "client/compose/picture_limits.h"
#include "client/compose/picture_static_base.h"

namespace pellora {

/// A picture slot of the MMS compose pane: 173 x 148, still pictures fitted.
class CPictureStatic : public PictureStaticBase {
  public:
    CPictureStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos)
        : PictureStaticBase(parent, id, pos, wxSize(kPictureCanvasWidth, kPictureCanvasHeight),
                            PictureFit::Fitted) {}
};

/// A picture of the MMS saved box's panes: as CPictureStatic.
class CPictureStatic2 : public PictureStaticBase {
  public:
    CPictureStatic2(wxWindow* parent, wxWindowID id, const wxPoint& pos)
        : PictureStaticBase(parent, id, pos, wxSize(kPictureCanvasWidth, kPictureCanvasHeight),
                            PictureFit::Fitted) {}
};

/// The MMS image viewer's picture: the control takes the picture's own size.
class CPictureStatic3 : public PictureStaticBase {
  public:
    CPictureStatic3(wxWindow* parent, wxWindowID id, const wxPoint& pos)
        : PictureStaticBase(parent, id, pos, wxDefaultSize, PictureFit::Natural) {}
};

}  // namespace pellora
