#include "client/shell/web_view_repaint.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/window.h>

#include <algorithm>
#include <vector>

namespace pellora {
namespace {

// Sees every event before its handlers do; a dialog that goes away asks for one repaint of
// every view, after the toolkit has taken the dialog off the screen.
class DialogCloseFilter : public wxEventFilter {
  public:
    void Add(wxWindow* view) {
        if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
        m_views.push_back(view);
        view->Bind(wxEVT_DESTROY, [this, view](wxWindowDestroyEvent& event) {
            event.Skip();
            if (event.GetEventObject() == view) std::erase(m_views, view);
        });
    }

    int FilterEvent(wxEvent& event) override {
        const wxEventType type = event.GetEventType();
        const bool hidden = type == wxEVT_SHOW && !static_cast<const wxShowEvent&>(event).IsShown();
        if ((hidden || type == wxEVT_DESTROY) &&
            dynamic_cast<const wxDialog*>(event.GetEventObject()) != nullptr && !m_pending &&
            !m_views.empty() && wxTheApp != nullptr) {
            m_pending = true;
            wxTheApp->CallAfter([this] { RepaintViews(); });
        }
        return Event_Skip;
    }

  private:
    void RepaintViews() {
        m_pending = false;
        for (wxWindow* view : m_views) {
            if (view->IsShownOnScreen()) view->Refresh();
        }
    }

    std::vector<wxWindow*> m_views;
    bool m_pending = false;
};

DialogCloseFilter* g_filter = nullptr;

}  // namespace

void RepaintWhenDialogsClose(wxWindow* view) {
    if (view == nullptr) return;
    if (g_filter == nullptr) {
        // Lives as long as the program: views come and go, the filter stays installed.
        g_filter = new DialogCloseFilter;
        wxEvtHandler::AddFilter(g_filter);
    }
    g_filter->Add(view);
}

}  // namespace pellora
