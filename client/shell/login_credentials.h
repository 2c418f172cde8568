#pragma once
// The checks the login dialog makes on the typed id and password before it accepts them.

#include <string_view>

namespace pellora {

/// Outcome of CheckCredentials.
enum class CredentialCheck {
    Ok,       ///< both usable
    Empty,    ///< the id or the password is empty
    Invalid,  ///< longer than 16 CP949 bytes, not encodable in CP949, or holding `"`, CR or LF
};

/// Box texts of the checks (UTF-8).
namespace login_dlg_text {
inline constexpr const char* kEmpty = "아이디와 비번을 입력해주세요!";
inline constexpr const char* kTooLong = "아이디와 비번은 16바이트 이내로 입력해주세요!";
}  // namespace login_dlg_text

/// Checks the id and the password as typed (UTF-8). Empty is reported before Invalid.
CredentialCheck CheckCredentials(std::string_view idUtf8, std::string_view passwdUtf8);

}  // namespace pellora
