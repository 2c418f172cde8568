#pragma once
// Holds the user's input to windows while the program is busy with something, as a modal wait
// does: the windows go on painting, their timers and sockets run, and no click, key or close
// request reaches them. The waits on a worker hold every window on screen; the main view's
// stepped send-list build holds the main window.

#include <wx/eventfilter.h>
#include <wx/window.h>

#include <memory>

namespace pellora {

/// While it lives, holds the input to its scope: one top-level window or every top-level window
/// that existed when it was made, each with the windows inside it. To a held window
/// - every press of a pointer button, double click, wheel turn, key press, character and
///   context-menu request is dropped;
/// - releases (of a button or a key) pass, so that a press the window took before the hold
///   ends as usual (a list's double click that started the hold waits for its release);
/// - a close request that can be refused is refused; one that cannot passes.
/// A window made later (a box shown during the hold) takes input as usual; a held window
/// destroyed meanwhile is simply no longer held.
class WxInputHold final : public wxEventFilter {
  public:
    /// Holds every top-level window there is now (a wait on a worker).
    WxInputHold();
    /// Holds the one top-level window top (the main window during a stepped build); other
    /// windows take input as usual.
    explicit WxInputHold(wxWindow& top);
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
