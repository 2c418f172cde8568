#pragma once
// Holds the user's input to the windows on screen while the program waits on something, as a
// modal wait does: the windows go on painting, their timers and sockets run, and no click, key
// or close request reaches them.

#include <wx/eventfilter.h>
#include <wx/window.h>

#include <memory>

namespace pellora {

/// While it lives, drops every press of a button or a key, wheel turn and close request that can
/// be refused on the top-level windows that existed when it was made (and the windows inside
/// them). A window made later (a box shown during the wait) takes input as usual; a held
/// window destroyed meanwhile is simply no longer held.
class WxInputHold final : public wxEventFilter {
  public:
    WxInputHold();
    ~WxInputHold() override;
    WxInputHold(const WxInputHold&) = delete;
    WxInputHold& operator=(const WxInputHold&) = delete;

    /// Drops the event when it is input to a held window.
    int FilterEvent(wxEvent& event) override;

  private:
    bool Holds(const wxWindow* top) const;

    struct Held;
    std::unique_ptr<Held> m_held;
};

}  // namespace pellora
