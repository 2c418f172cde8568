/*
 * Shows the open-file dialogs for the recipient imports and returns the chosen paths as UTF-8.
 * Both dialogs open in the folder that chosen_folder reports, accept only files that exist, and
 * return nullopt when the user does not press OK. After a successful choice, a path is handed back
 * to chosen_folder::Remember. Each filter text is first reshaped by Filter into the toolkit's
 * "description|patterns" form.
 */
#include "client/send/import_file_dialogs.h"

#include <wx/filedlg.h>

#include "client/send/import_texts.h"
#include "platform/chosen_folder.h"
#include "platform/ui_trace.h"

namespace pellora {
namespace {

// The filter in the toolkit's form: "description|patterns" with the blanks around the pieces
// and the empty pairs at the end removed.
wxString Filter(const char* filter) {
    // Passing '\0' as the escape character turns escaping off, so every '|' splits. For example, "
    // Text (*.txt) | *.txt ||" gives "Text (*.txt)", "*.txt", "", "".
    wxArrayString pieces = wxSplit(wxString::FromUTF8(filter), '|', '\0');
    // Trim(true) strips the right side and Trim(false) the left, so no blank stays around a piece.
    for (wxString& p : pieces) p.Trim(true).Trim(false);
    while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    wxString out;
    // Pieces are taken in pairs. With pieces "A", "a", "B", the pair A|a is kept and the lone "B"
    // is dropped, because i + 1 < size fails at i = 2.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        // A '|' goes only between pairs, never in front of the first one.
        if (!out.empty()) out += '|';
        out += pieces[i] + '|' + pieces[i + 1];
    }
    return out;
}

}  // namespace

std::optional<std::string> ImportFileDialogs::ChooseWorkbook(wxWindow* parent,
                                                             const std::string& initialName) {
    ui_trace::Window(import_texts::kOpenTitle);
    wxFileDialog dialog(parent, wxString::FromUTF8(import_texts::kOpenTitle),
                        wxString::FromUTF8(chosen_folder::StartFolder()),
                        wxString::FromUTF8(initialName), Filter(import_texts::kWorkbookFilter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancel and every result other than wxID_OK give nullopt, and the remembered folder stays
    // unchanged.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    const std::string path = dialog.GetPath().utf8_string();
    // The folder is remembered only after a confirmed choice.
    chosen_folder::Remember(path);
    return path;
}

std::optional<std::vector<std::string>> ImportFileDialogs::ChooseTextFiles(
    wxWindow* parent, const std::string& initialName) {
    ui_trace::Window(import_texts::kOpenTitle);
    wxFileDialog dialog(parent, wxString::FromUTF8(import_texts::kOpenTitle),
                        wxString::FromUTF8(chosen_folder::StartFolder()),
                        wxString::FromUTF8(initialName), Filter(import_texts::kTextFilter),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    // Cancelling the multi-select dialog also leaves the remembered folder unchanged.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    wxArrayString paths;
    // GetPaths fills the array in the dialog's own order, and out keeps that order.
    dialog.GetPaths(paths);
    std::vector<std::string> out;
    out.reserve(paths.size());
    for (const wxString& path : paths) out.push_back(path.utf8_string());
    // Only the first chosen path is passed to Remember; an empty result passes nothing.
    if (!out.empty()) chosen_folder::Remember(out.front());
    return out;
}

}  // namespace pellora
