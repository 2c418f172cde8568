#pragma once
// Small pieces the saved-message box windows share.

#include <wx/object.h>
#include <wx/string.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "client/compose/saved_msg_box.h"

class wxDialog;
class wxWindow;

namespace pellora {

class HttpClient;
class MainViewHost;
class MessageBoxService;

/// The paging buttons every saved box has: 이전 and 다음.
inline constexpr int kSavedPrevId = 1000;
inline constexpr int kSavedNextId = 1022;
/// The 선택 and 삭제 buttons of slots 1 to 3 of the three-slot boxes (LMS and MMS).
inline constexpr std::array<int, 3> kSavedSelectIds3{1026, 1028, 1030};
inline constexpr std::array<int, 3> kSavedDeleteIds3{1027, 1029, 1031};

/// The slot (from 1) whose control in controls is object; 0 for none.
template <typename Controls>
int SavedSlotOf(const wxObject* object, const Controls& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (object != nullptr && object == controls[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

/// A CP949 text (LF or CR LF breaks) as an edit shows it.
wxString SavedToControl(std::string_view cp949Text);
/// An edit's text as CP949 with CR LF breaks.
std::string SavedFromControl(const wxString& text);
/// Shows an error box (UTF-8 text, caption "알림") owned by window.
void ShowSavedError(MessageBoxService& boxes, wxWindow* window, const char* text);
/// Sets window's title (UTF-8) and traces it.
void SetSavedTitle(wxWindow& window, const std::string& title);

/// Reads a JSON page of the service host in pieces of readSize bytes through the client that
/// http gives at the time of the read.
SavedPageReader SavedBoxPageReader(std::function<HttpClient&()> http, std::size_t readSize);

/// Binds 이전, 다음, 닫기 (wxID_CANCEL) and the close box of box to prev, next and cancel.
void BindSavedPaging(wxDialog& box, std::function<void()> prev, std::function<void()> next,
                     const std::function<void()>& cancel);

/// Whether the main view (nullptr: none) is logged in, and its user id ("" without view).
bool SavedOwnerLoggedIn(MainViewHost* view);
std::string SavedOwnerUserId(MainViewHost* view);
/// The main view's HTTP client; a box reads nothing without its view (std::invalid_argument).
HttpClient& SavedOwnerHttp(MainViewHost* view);

}  // namespace pellora
