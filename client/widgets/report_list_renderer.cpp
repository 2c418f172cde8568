#include "client/widgets/report_list_renderer.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "client/widgets/report_list.h"

namespace pellora {
namespace {

// The toolkit draws a selection in its backdrop style while the list or its window lacks the
// focus, which the selected text colour then makes unreadable: the report lists draw their
// selected rows in the highlight colour always.
class ReportListRenderer : public wxDelegateRendererNative {
  public:
    ReportListRenderer() : wxDelegateRendererNative(wxRendererNative::GetDefault()) {}

    void DrawItemSelectionRect(wxWindow* win, wxDC& dc, const wxRect& rect, int flags) override {
        if (!(flags & wxCONTROL_SELECTED) || !IsReportListPane(win)) {
            wxDelegateRendererNative::DrawItemSelectionRect(win, dc, rect, flags);
            return;
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.DrawRectangle(rect);
        if (flags & wxCONTROL_CURRENT) DrawFocusRect(win, dc, rect, flags);
    }

  private:
    static bool IsReportListPane(const wxWindow* win) {
        for (; win != nullptr; win = win->GetParent()) {
            if (dynamic_cast<const CReportListCtrl*>(win) != nullptr) return true;
            if (win->IsTopLevel()) break;
        }
        return false;
    }
};

}  // namespace

void InstallReportListRenderer() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The previous renderer is the toolkit's default, which wx owns; nothing to free.
    wxRendererNative::Set(new ReportListRenderer);
}

}  // namespace pellora
