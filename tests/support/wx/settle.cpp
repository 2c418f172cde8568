// Waiting for the display: a round trip to the X server, then the events it sent.
#include <dlfcn.h>
#include <wx/window.h>

#include "tests/support/wx/event_pump.h"

// wxWeakRef needs the standard type traits before it.
// clang-format off
#include <type_traits>
#include <wx/weakref.h>
// clang-format on

namespace pellora::test {
namespace {

// The toolkit's own calls, looked up in the libraries the program already runs on.
template <typename F>
F Lookup(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// Blocks until the X server has handled every request sent so far.
bool SyncDisplay() {
    using GetDefault = void* (*)();
    using Sync = void (*)(void*);
    static const auto getDefault = Lookup<GetDefault>("gdk_display_get_default");
    static const auto sync = Lookup<Sync>("gdk_display_sync");
    if (getDefault == nullptr || sync == nullptr) return false;
    void* display = getDefault();
    if (display == nullptr) return false;
    sync(display);
    return true;
}

// No event waits for delivery, neither from the display nor queued in the toolkit.
bool Drained() {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    return !wxTheApp->HasPendingEvents() && (loop == nullptr || !loop->Pending());
}

}  // namespace

::testing::AssertionResult Settle(IdleTime idle) {
    if (!SyncDisplay()) return ::testing::AssertionFailure() << "no display to wait for";
    // The round trip makes the display send what the requests caused; a second one after the
    // first events are handled covers what those handlers asked for in turn.
    for (int round = 0; round < 2; ++round) {
        const auto drained =
            PumpUntil("every event from the display delivered", Drained, kWaitBound, idle);
        if (!drained) return drained;
        SyncDisplay();
    }
    return PumpUntil("every event from the display delivered", Drained, kWaitBound, idle);
}

::testing::AssertionResult WaitShown(wxWindow* window) {
    using Mapped = int (*)(void*);
    static const auto mapped = Lookup<Mapped>("gtk_widget_get_mapped");
    if (mapped == nullptr) return ::testing::AssertionFailure() << "no toolkit to ask";
    const std::string what = "the window \"" + window->GetLabel().utf8_string() + "\" shown";
    const auto shown = PumpUntil(what, [&] { return mapped(window->GetHandle()) != 0; });
    if (!shown) return shown;
    return Settle();
}

::testing::AssertionResult DestroyAndWait(wxWindow* window) {
    if (window == nullptr) return Settle();
    const wxWeakRef<wxWindow> ref(window);
    const std::string what = "the window \"" + window->GetLabel().utf8_string() + "\" deleted";
    window->Destroy();
    const auto gone = PumpUntilIdle(what, [&] { return !ref; });
    if (!gone) return gone;
    return Settle();
}

}  // namespace pellora::test
