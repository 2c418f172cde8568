#include "client/compose/mms_image_viewer_factory.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "client/compose/mms_image_view_dlg.h"
#include "platform/wx/screen_place.h"

namespace pellora {
namespace {

/// The position that centres a window of the given size on the owner's top-level window,
/// kept on the display the owner is on.
wxPoint CentredOver(wxWindow& owner, const wxSize& size) {
    wxWindow* top = wxGetTopLevelParent(&owner);
    const wxRect over = TopLevelScreenRect(owner);
    const int index = wxDisplay::GetFromWindow(top ? top : &owner);
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    int x = over.x + (over.width - size.x) / 2;
    int y = over.y + (over.height - size.y) / 2;
    x = std::max(screen.x, std::min(x, screen.GetRight() + 1 - size.x));
    y = std::max(screen.y, std::min(y, screen.GetBottom() + 1 - size.y));
    return wxPoint(x, y);
}

}  // namespace

MmsImageViewer MakeMmsImageViewer() {
    return [](wxWindow& owner, const std::string& path) {
        // Without parent, as the compose pane makes it; the modal run puts it above the
        // active window.
        CMMSImageViewDlg viewer(nullptr);
        viewer.SetImagePath(path);
        viewer.OnInitDialog();
        viewer.Move(CentredOver(owner, viewer.GetSize()));
        viewer.ShowModal();
    };
}

}  // namespace pellora
