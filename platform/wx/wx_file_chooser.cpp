#include "platform/wx/wx_file_chooser.h"

#include <wx/arrstr.h>
#include <wx/filedlg.h>

#include "platform/file_filter.h"
#include "platform/ui_trace.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

/// The title of an open dialog whose request names none, as the system's own dialog shows it.
constexpr const char* kDefaultTitle = "열기";

}  // namespace

std::optional<std::vector<std::string>> WxFileChooser::Show(const FileOpenRequest& request) {
    const std::string title = request.title.empty() ? std::string(kDefaultTitle) : request.title;
    ui_trace::Window(title);
    long style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    if (request.multiple) style |= wxFD_MULTIPLE;
    wxFileDialog dialog(WxOwnerWindow::Window(request.window), wxString::FromUTF8(title),
                        wxString::FromUTF8(request.startFolder),
                        wxString::FromUTF8(request.startName),
                        wxString::FromUTF8(ToolkitFileFilter(request.filter)), style);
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
