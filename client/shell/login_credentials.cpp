/*
 * Validates the typed id and password in order: emptiness first, then forbidden characters, CP949
 * encodability and finally the 16-byte CP949 length.
 */
#include "client/shell/login_credentials.h"

#include "platform/cp949.h"

namespace pellora {

namespace {

constexpr std::size_t kMaxBytes = 16;

bool Usable(std::string_view utf8) {
    if (utf8.find_first_of("\"\r\n") != std::string_view::npos) return false;
    if (!cp949::Encodable(utf8)) return false;
    // The limit is on CP949 bytes: eight Hangul syllables take 16 bytes and pass, while nine take
    // 18 and fail, whatever their UTF-8 length.
    return cp949::FromUtf8(utf8).size() <= kMaxBytes;
}

}  // namespace

CredentialCheck CheckCredentials(std::string_view idUtf8, std::string_view passwdUtf8) {
    if (idUtf8.empty() || passwdUtf8.empty()) return CredentialCheck::Empty;
    if (!Usable(idUtf8) || !Usable(passwdUtf8)) return CredentialCheck::Invalid;
    return CredentialCheck::Ok;
}

}  // namespace pellora
