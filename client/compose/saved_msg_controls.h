#pragma once
// Small pieces the saved-message box windows share.

#include <wx/string.h>

#include <string>
#include <string_view>

class wxButton;
class wxTimer;
class wxWindow;

namespace pellora {

class MessageBoxService;

/// A CP949 text (LF or CR LF breaks) as an edit shows it.
wxString SavedToControl(std::string_view cp949Text);
/// Shows an error box (UTF-8 text, caption "알림") owned by window.
void ShowSavedError(MessageBoxService& boxes, wxWindow* window, const char* text);
/// Sets window's title (UTF-8) and traces it.
void SetSavedTitle(wxWindow& window, const std::string& title);

}  // namespace pellora
