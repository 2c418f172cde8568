#include "platform/wx/wx_file_chooser.h"

#include <wx/arrstr.h>
#include <wx/filedlg.h>

#include "platform/chosen_folder.h"
#include "platform/ui_trace.h"

namespace pellora {
namespace {

/// The filter in the form the toolkit expects: "description|patterns" pairs with the blanks
/// around each piece and the empty pairs at the end removed.
wxString NormalizedFilter(const std::string& filter) {
    wxArrayString pieces = wxSplit(wxString::FromUTF8(filter.c_str()), '|', '\0');
    for (auto& p : pieces) p.Trim(true).Trim(false);
    while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    if (pieces.size() % 2 != 0) pieces.push_back(pieces.back());
    wxString out;
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        if (pieces[i + 1].empty()) continue;
        if (!out.empty()) out += '|';
        out += pieces[i] + '|' + pieces[i + 1];
    }
    return out.empty() ? wxString("*") : out;
}

}  // namespace

std::optional<std::string> WxFileChooser::ChooseOpen(const std::string& title,
                                                     const std::string& filter, void* window) {
    ui_trace::Window(title);
    wxFileDialog dialog(static_cast<wxWindow*>(window), wxString::FromUTF8(title.c_str()),
                        wxString::FromUTF8(chosen_folder::StartFolder()), wxEmptyString,
                        NormalizedFilter(filter), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const std::string path = dialog.GetPath().utf8_string();
    chosen_folder::Remember(path);
    return path;
}

}  // namespace pellora
