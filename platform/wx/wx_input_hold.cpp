#include "platform/wx/wx_input_hold.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace pellora {
namespace {

// A press, a key or a wheel turn; never a release, which ends a press the window took before
// the hold began (a list's double click that made the request waits for its release).
bool IsInput(wxEventType type) {
    static const wxEventType kInput[] = {
        wxEVT_LEFT_DOWN,  wxEVT_LEFT_DCLICK,  wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_DCLICK,
        wxEVT_RIGHT_DOWN, wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,   wxEVT_AUX1_DCLICK,
        wxEVT_AUX2_DOWN,  wxEVT_AUX2_DCLICK,  wxEVT_MOUSEWHEEL,  wxEVT_KEY_DOWN,
        wxEVT_CHAR,       wxEVT_CHAR_HOOK,    wxEVT_CONTEXT_MENU};
    return std::find(std::begin(kInput), std::end(kInput), type) != std::end(kInput);
}

}  // namespace

// The held windows, each forgotten by the toolkit when it is destroyed.
struct WxInputHold::Held {
    std::vector<wxWeakRef<wxWindow>> windows;
};

WxInputHold::WxInputHold() : m_held(std::make_unique<Held>()) {
    for (wxWindow* top : wxTopLevelWindows) m_held->windows.emplace_back(top);
    wxEvtHandler::AddFilter(this);
}

WxInputHold::WxInputHold(wxWindow& top) : m_held(std::make_unique<Held>()) {
    m_held->windows.emplace_back(&top);
    wxEvtHandler::AddFilter(this);
}

WxInputHold::~WxInputHold() { wxEvtHandler::RemoveFilter(this); }

bool WxInputHold::Holds(const wxWindow* top) const {
    return top != nullptr && std::any_of(m_held->windows.begin(), m_held->windows.end(),
                                         [top](const auto& held) { return held.get() == top; });
}

int WxInputHold::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    const bool refusableClose =
        type == wxEVT_CLOSE_WINDOW && static_cast<wxCloseEvent&>(event).CanVeto();
    if (!refusableClose && !IsInput(type)) return Event_Skip;
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (window == nullptr || !Holds(wxGetTopLevelParent(window))) return Event_Skip;
    if (refusableClose) static_cast<wxCloseEvent&>(event).Veto();
    return Event_Processed;
}

}  // namespace pellora
