#pragma once
// Owner windows made from and read back as toolkit windows.

#include "platform/owner_window.h"

class wxWindow;

namespace pellora {

/// The toolkit side of OwnerWindow.
class WxOwnerWindow {
  public:
    /// The owner that window is; no owner for nullptr.
    static OwnerWindow Of(wxWindow* window) { return OwnerWindow(window); }
    /// The toolkit window of owner; nullptr for no owner.
    static wxWindow* Window(const OwnerWindow& owner) {
        return static_cast<wxWindow*>(owner.m_window);
    }
};

}  // namespace pellora
