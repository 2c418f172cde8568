#pragma once
// The window that owns a box or a dialog, as the code without windows passes it on.

namespace pellora {

/// The toolkit window that owns a box or a dialog, or none. Only the toolkit layer makes one
/// from a window and reads the window back (platform/wx/wx_owner_window.h); everything else
/// passes it on as it got it.
class OwnerWindow {
  public:
    /// No owner window: a free box or dialog.
    OwnerWindow() = default;
    /// Whether a window owns the box or dialog.
    bool IsSet() const { return m_window != nullptr; }
    /// The same window, or both none.
    bool operator==(const OwnerWindow& other) const = default;

  private:
    friend class WxOwnerWindow;           // the toolkit layer
    friend struct OwnerWindowTestAccess;  // tests without the toolkit
    explicit OwnerWindow(void* window) : m_window(window) {}

    void* m_window = nullptr;
};

}  // namespace pellora
