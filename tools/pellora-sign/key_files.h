#pragma once
// Key files of release signing: the secret key (hex, owner-only) and the public key (hex).

#include <optional>
#include <string>

namespace pellora::sign {

/// Writes a new key pair: PREFIX.key (the secret key as hex, mode 0600) and PREFIX.pub (the
/// public key as 64 hex digits). Refuses to overwrite either file. error says why it failed.
bool WriteKeyPair(const std::string& prefix, std::string& error);

/// Reads a secret key file; nullopt (and error) when it is missing or malformed.
std::optional<std::string> ReadSecretKey(const std::string& path, std::string& error);

}  // namespace pellora::sign
