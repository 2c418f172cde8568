#include "platform/wx/wx_file_chooser.h"

#include <libintl.h>
#include <wx/arrstr.h>
#include <wx/filedlg.h>

#include <utility>

#include "platform/file_filter.h"
#include "platform/ui_trace.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

/// The title of an open dialog whose request names none, as the system's own dialog shows it.
constexpr const char* kDefaultTitle = "열기";

}  // namespace
}  // namespace pellora

// The toolkit calls that relabel a button of its dialog, declared here: the build has the
// toolkit's libraries but not its headers.
extern "C" {
struct _GtkWidget;
struct _GtkDialog;
struct _GtkButton;
_GtkWidget* gtk_dialog_get_widget_for_response(_GtkDialog* dialog, int response);
void gtk_button_set_label(_GtkButton* button, const char* label);
void gtk_button_set_use_stock(_GtkButton* button, int useStock);
}

namespace pellora {
namespace {

/// Gives the dialog's two buttons the toolkit's own labels in the user's language, as its own
/// file dialogs have them (the window library labels them from catalogues of its own, which may
/// lack the language, or by a stock name).
void LabelButtonsAsToolkit(wxFileDialog& dialog) {
    constexpr int kAcceptResponse = -3;  // GTK_RESPONSE_ACCEPT
    constexpr int kCancelResponse = -6;  // GTK_RESPONSE_CANCEL
    auto* gtkDialog = reinterpret_cast<_GtkDialog*>(dialog.GetHandle());
    if (gtkDialog == nullptr) return;
    for (const auto& [response, label] :
         {std::pair{kAcceptResponse, "_Open"}, std::pair{kCancelResponse, "_Cancel"}}) {
        if (_GtkWidget* button = gtk_dialog_get_widget_for_response(gtkDialog, response)) {
            auto* gtkButton = reinterpret_cast<_GtkButton*>(button);
            gtk_button_set_use_stock(gtkButton, 0);
            gtk_button_set_label(gtkButton, dgettext("gtk30", label));
        }
    }
}

}  // namespace

std::optional<std::vector<std::string>> WxFileChooser::Show(const FileOpenRequest& request) {
    const std::string title = request.title.empty() ? std::string(kDefaultTitle) : request.title;
    ui_trace::Window(title);
    long style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    if (request.multiple) style |= wxFD_MULTIPLE;
    wxFileDialog dialog(
        WxOwnerWindow::Window(request.window), wxString::FromUTF8(title),
        wxString::FromUTF8(request.startFolder), wxString::FromUTF8(request.startName),
        wxString::FromUTF8(ToolkitFileFilter(request.filter, request.patternCase)), style);
    LabelButtonsAsToolkit(dialog);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    std::vector<std::string> out;
    if (request.multiple) {
        wxArrayString paths;
        dialog.GetPaths(paths);
        out.reserve(paths.size());
        for (const wxString& path : paths) out.push_back(path.utf8_string());
    } else {
        out.push_back(dialog.GetPath().utf8_string());
    }
    return out;
}

}  // namespace pellora
