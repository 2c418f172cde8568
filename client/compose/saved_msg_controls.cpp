/*
 * Helpers shared by the saved-message box windows: CP949 conversion for the edits, error boxes,
 * titles, a page reader over HTTP and the paging button wiring. They also read the login state
 * from the owning main view, where a missing view means logged out with an empty user id.
 */
#include "client/compose/saved_msg_controls.h"

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/window.h>

#include "client/shell/shared_state.h"
#include "client/view/main_view_host.h"
#include "platform/http_client.h"
#include "platform/message_box.h"
#include "platform/required_service.h"
#include "platform/settings.h"
#include "platform/ui_trace.h"
#include "platform/wx/wx_cp949.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {

wxString SavedToControl(std::string_view cp949Text) {
    // The toolkit's edits hold LF; they read back as CR LF.
    return WxFromCp949Lines(cp949Text);
}

std::string SavedFromControl(const wxString& text) { return Cp949LinesFromWx(text); }

void ShowSavedError(MessageBoxService& boxes, wxWindow* window, const char* text) {
    BoxRequest box;
    box.text = text;
    box.icon = BoxIcon::Error;
    box.owner = "dialog";
    box.window = WxOwnerWindow::Of(window);
    boxes.Show(box);
}

void SetSavedTitle(wxWindow& window, const std::string& title) {
    window.SetLabel(wxString::FromUTF8(title));
    ui_trace::Title(title);
}

SavedPageReader SavedBoxPageReader(std::function<HttpClient&()> http, std::size_t readSize) {
    // The client is fetched through http on every call, not when the reader is made. Only
    // ReadPage's ok flag is returned, and ReadPage fills in reply.
    return [http = std::move(http), readSize](const std::string& target, std::string& reply) {
        return http()
            .ReadPage(
                {settings::ServiceHost(), settings::WebPort(), target, readSize, PageKind::Json},
                reply)
            .ok;
    };
}

void BindSavedPaging(wxDialog& box, std::function<void()> prev, std::function<void()> next,
                     const std::function<void()>& cancel) {
    box.Bind(
        wxEVT_BUTTON, [prev = std::move(prev)](wxCommandEvent&) { prev(); }, kSavedPrevId);
    box.Bind(
        wxEVT_BUTTON, [next = std::move(next)](wxCommandEvent&) { next(); }, kSavedNextId);
    // cancel serves both the 닫기 button and the close event, so each lambda keeps its own copy.
    box.Bind(
        wxEVT_BUTTON, [cancel](wxCommandEvent&) { cancel(); }, wxID_CANCEL);
    box.Bind(wxEVT_CLOSE_WINDOW, [cancel](wxCloseEvent&) { cancel(); });
}

bool SavedOwnerLoggedIn(MainViewHost* view) { return view && view->State().m_bLogin; }

std::string SavedOwnerUserId(MainViewHost* view) {
    return view ? view->State().m_strId : std::string();
}

HttpClient& SavedOwnerHttp(MainViewHost* view) {
    // RequiredService is given the view together with a description that names it.
    return RequiredService(view, "the saved-message box's main view").Http();
}

}  // namespace pellora
