#pragma once
// Protection of remembered secrets with a per-user key.

#include <optional>
#include <string>

namespace pellora::protect {

/// "S1:" + base64(nonce + secretbox(plain)) under the user's key (created on first use in
/// $XDG_CONFIG_HOME/pellora/key, folder 0700, file 0600). Empty when no key can be had.
std::string Protect(const std::string& plain);

/// True when the stored value carries the protected prefix.
bool IsProtected(const std::string& stored);

/// The plain text of a protected value; nullopt when it cannot be opened. A value without the
/// prefix is returned as it is (a legacy clear value).
std::optional<std::string> Unprotect(const std::string& stored);

}  // namespace pellora::protect
