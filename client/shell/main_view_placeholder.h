#pragma once
// Stand-in for the main view while no main view is registered with the frame.

#include <wx/panel.h>

namespace pellora {

/// An empty panel with the main view's form id.
class MainViewPlaceholder : public wxPanel {
  public:
    /// The panel as a child of parent.
    explicit MainViewPlaceholder(wxWindow* parent);
};

}  // namespace pellora
