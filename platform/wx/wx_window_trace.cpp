/*
 * Traces top-level windows as they are shown and pop-up menus as they open, through one
 * process-wide wxEventFilter that sees every event before any handler does and never consumes one.
 * InstallWindowTrace adds that filter and starts the layout trace; RemoveWindowTrace undoes both
 * and must run before the toolkit ends, so the toolkit never calls a freed filter. g_filter owns
 * the filter and doubles as the installed flag, so installing twice adds it once. TraceShownWindow
 * writes a window's title directly for callers that trace a window themselves.
 */
#include "platform/wx/wx_window_trace.h"

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include <memory>

#include "platform/ui_trace.h"
#include "platform/wx/box_dialog.h"
#include "platform/wx/wx_layout_trace.h"

namespace pellora {
namespace {

/// Writes {"event": "menu", "detail": the item labels joined by "|"} for a pop-up menu opening.
void TraceOpenedMenu(const wxMenuEvent& open) {
    const wxMenu* menu = open.GetMenu();
    // Menu-bar menus and events without a menu write nothing.
    if (!open.IsPopup() || menu == nullptr) return;
    std::string items;
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        // The bar goes only between labels, so "Copy", a separator and "Paste" give "Copy|Paste".
        if (!items.empty()) items += '|';
        items += item->GetItemLabelText().utf8_string();
    }
    ui_trace::Event("menu", items);
}

// Sees every event before its handlers do and notes the top-level windows being shown.
class ShownWindowFilter : public wxEventFilter {
  public:
    int FilterEvent(wxEvent& event) override {
        // Every path returns Event_Skip, so handlers still get each event.
        if (event.GetEventType() == wxEVT_MENU_OPEN) {
            TraceOpenedMenu(static_cast<const wxMenuEvent&>(event));
            return Event_Skip;
        }
        if (event.GetEventType() != wxEVT_SHOW) return Event_Skip;
        const auto& show = static_cast<const wxShowEvent&>(event);
        // Hiding a window writes nothing.
        if (!show.IsShown()) return Event_Skip;
        const auto* window = dynamic_cast<const wxTopLevelWindow*>(event.GetEventObject());
        // Child windows and BoxDialog windows are left out.
        if (window == nullptr || dynamic_cast<const BoxDialog*>(window) != nullptr)
            return Event_Skip;
        // A file dialog keeps its title as its message.
        const auto* chooser = dynamic_cast<const wxFileDialogBase*>(window);
        const wxString caption = chooser ? chooser->GetMessage() : window->GetTitle();
        ui_trace::ShownWindow(caption.utf8_string());
        return Event_Skip;
    }
};

// Non-null exactly while the filter is installed; the toolkit holds only the raw pointer.
std::unique_ptr<ShownWindowFilter> g_filter;

}  // namespace

void TraceShownWindow(const wxTopLevelWindow* window) {
    if (window == nullptr) return;
    ui_trace::Window(window->GetTitle().utf8_string());
}

void InstallWindowTrace() {
    // A second install would add the same filter twice.
    if (g_filter) return;
    g_filter = std::make_unique<ShownWindowFilter>();
    wxEvtHandler::AddFilter(g_filter.get());
    InstallLayoutTrace();
}

void RemoveWindowTrace() {
    // Runs even when the filter was never installed.
    RemoveLayoutTrace();
    if (!g_filter) return;
    // Removed before it is freed, so no event reaches a deleted filter.
    wxEvtHandler::RemoveFilter(g_filter.get());
    g_filter.reset();
}

}  // namespace pellora
