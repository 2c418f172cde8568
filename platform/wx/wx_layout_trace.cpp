#include "platform/wx/wx_layout_trace.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "platform/settings.h"
#include "platform/ui_trace.h"
#include "platform/wx/screen_place.h"

namespace pellora {
namespace {

/// Longest value of a text control that a layout line holds.
constexpr std::size_t kValueLimit = 200;
/// Most rows of a list that a layout line holds.
constexpr int kRowLimit = 20;

std::string RectJson(const wxRect& r) {
    return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) +
           ", " + std::to_string(r.height) + "]";
}

/// Appends the texts of item and of the children of expanded items, one a line, in the order
/// shown (at most kRowLimit lines); the item itself is left out when skipSelf is set.
void AppendTreeItems(const wxTreeCtrl& tree, const wxTreeItemId& item, bool skipSelf, int& rows,
                     wxString& out) {
    if (rows >= kRowLimit) return;
    if (!skipSelf) {
        if (rows > 0) out += '\n';
        out += tree.GetItemText(item).Left(kValueLimit);
        ++rows;
    }
    if (!skipSelf && !tree.IsExpanded(item)) return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk();
         child = tree.GetNextChild(item, cookie)) {
        AppendTreeItems(tree, child, false, rows, out);
    }
}

/// Sets value to what a text control holds or a list shows (cut to kValueLimit characters a
/// text, kRowLimit rows a list); false for a control without such a value and for a password
/// field.
bool ValueOf(const wxWindow& control, wxString& value) {
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(&control)) {
        // A password never reaches the trace.
        if (text->HasFlag(wxTE_PASSWORD)) return false;
        value = text->GetValue().Left(kValueLimit);
        return true;
    }
    if (const auto* list = dynamic_cast<const wxChoice*>(&control)) {
        value = list->GetStringSelection();
        return true;
    }
    if (const auto* combo = dynamic_cast<const wxComboBox*>(&control)) {
        value = combo->GetValue().Left(kValueLimit);
        return true;
    }
    if (const auto* list = dynamic_cast<const wxListCtrl*>(&control)) {
        // Its first rows, each its columns' texts joined by tabs, one row a line.
        const int rows = std::min(list->GetItemCount(), kRowLimit);
        const int columns = std::max(list->GetColumnCount(), 1);
        value.clear();
        for (int row = 0; row < rows; ++row) {
            if (row > 0) value += '\n';
            for (int column = 0; column < columns; ++column) {
                if (column > 0) value += '\t';
                value += list->GetItemText(row, column).Left(kValueLimit);
            }
        }
        return true;
    }
    if (const auto* tree = dynamic_cast<const wxTreeCtrl*>(&control)) {
        value.clear();
        int rows = 0;
        const wxTreeItemId root = tree->GetRootItem();
        if (root.IsOk()) AppendTreeItems(*tree, root, tree->HasFlag(wxTR_HIDE_ROOT), rows, value);
        return true;
    }
    if (const auto* box = dynamic_cast<const wxListBox*>(&control)) {
        value.clear();
        const int rows = std::min(static_cast<int>(box->GetCount()), kRowLimit);
        for (int row = 0; row < rows; ++row) {
            if (row > 0) value += '\n';
            value += box->GetString(static_cast<unsigned>(row)).Left(kValueLimit);
        }
        return true;
    }
    return false;
}

/// Appends the shown descendants of window that have an id of their own or a label: their
/// place (screen rectangles when screen is set, else the cheap positions the toolkit keeps),
/// whether they are disabled and their values. The cheap form also holds the places of the
/// other descendants, so that a change of any place shows.
void AppendControls(const wxWindow& window, bool screen, std::string& out) {
    for (const wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) continue;
        const wxString label = child->GetLabel();
        if (child->GetId() >= 0 || !label.empty()) {
            if (out.back() != '[') out += ", ";
            out += "{\"id\": " + std::to_string(child->GetId()) +
                   ", \"label\": " + ui_trace::JsonQuote(label.utf8_string());
            wxString value;
            if (ValueOf(*child, value)) {
                out += ", \"value\": " + ui_trace::JsonQuote(value.utf8_string());
            }
            if (!child->IsThisEnabled()) out += ", \"enabled\": false";
            out +=
                ", \"rect\": " + RectJson(screen ? child->GetScreenRect() : child->GetRect()) + "}";
        } else if (!screen) {
            // A window without either still carries its controls along when it moves (the
            // content of a scrolled pane): its cheap place counts, its line is never written.
            if (out.back() != '[') out += ", ";
            out += "{\"moves\": " + RectJson(child->GetRect()) + "}";
        }
        AppendControls(*child, screen, out);
    }
}

/// The caption of a top-level window (a file dialog keeps its title as its message), UTF-8.
std::string CaptionOf(const wxTopLevelWindow& window) {
    const auto* chooser = dynamic_cast<const wxFileDialogBase*>(&window);
    return (chooser ? chooser->GetMessage() : window.GetTitle()).utf8_string();
}

/// The layout line of one shown top-level window (with screen rectangles when screen is set),
/// without its closing brace.
std::string LayoutLine(const wxTopLevelWindow& window, bool screen) {
    std::string line = "{\"layout\": " + ui_trace::JsonQuote(CaptionOf(window)) +
                       (window.IsThisEnabled() ? "" : ", \"enabled\": false") +
                       ", \"rect\": " + RectJson(OuterScreenRect(window)) + ", \"controls\": [";
    AppendControls(window, screen, line);
    return line + "]";
}

// At each idle time compares what the shown windows look like with what it saw last, from
// the positions the toolkit keeps (cheap); when they changed, writes their lines with screen
// rectangles, and again a moment later, when the toolkit has placed what the layout moved.
class LayoutFilter : public wxEventFilter {
  public:
    LayoutFilter() {
        m_settle.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { WriteChanged(true); });
    }

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() == wxEVT_IDLE && event.GetEventObject() == wxTheApp) {
            std::map<const wxWindow*, std::string> now;
            for (const wxWindow* window : wxTopLevelWindows) {
                const auto* top = dynamic_cast<const wxTopLevelWindow*>(window);
                if (top != nullptr && top->IsShown()) now.emplace(top, LayoutLine(*top, false));
            }
            if (now != m_seen) {
                m_seen = std::move(now);
                WriteChanged(false);
                m_settle.StartOnce(150);
            }
        }
        return Event_Skip;
    }

  private:
    /// Writes the lines of the windows that changed since they were last written; settled
    /// marks the pass made after the toolkit has placed everything (each window's line is then
    /// written once more with "settled": true unless it was already).
    void WriteChanged(bool settled) {
        std::map<const wxWindow*, Written> now;
        for (const wxWindow* window : wxTopLevelWindows) {
            const auto* top = dynamic_cast<const wxTopLevelWindow*>(window);
            if (top == nullptr || !top->IsShown()) continue;
            // Inside a window not yet on the screen (a window manager may hold a shown window
            // back) no screen position is known: its controls have the toolkit's places until
            // it is.
            Written entry{CaptionOf(*top), LayoutLine(*top, OnScreen(*top)), settled};
            const auto before = m_written.find(top);
            if (before == m_written.end() || before->second.line != entry.line ||
                (settled && !before->second.settled)) {
                ui_trace::Line(entry.line + (settled ? ", \"settled\": true}" : "}"));
            } else {
                entry.settled = before->second.settled;
            }
            now.emplace(top, std::move(entry));
        }
        for (const auto& [window, entry] : m_written) {
            if (now.count(window) == 0) {
                ui_trace::Line("{\"layout\": " + ui_trace::JsonQuote(entry.caption) +
                               ", \"shown\": false}");
            }
        }
        m_written = std::move(now);
    }

    /// The last line written for a window, and its caption.
    struct Written {
        std::string caption;
        std::string line;
        bool settled = false;
    };

    wxTimer m_settle;
    std::map<const wxWindow*, std::string> m_seen;
    std::map<const wxWindow*, Written> m_written;
};

std::unique_ptr<LayoutFilter> g_filter;

}  // namespace

void InstallLayoutTrace() {
    if (g_filter || settings::UiTraceFile().empty()) return;
    g_filter = std::make_unique<LayoutFilter>();
    wxEvtHandler::AddFilter(g_filter.get());
}

void RemoveLayoutTrace() {
    if (!g_filter) return;
    wxEvtHandler::RemoveFilter(g_filter.get());
    g_filter.reset();
}

}  // namespace pellora
