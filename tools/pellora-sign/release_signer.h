#pragma once
// Signing a client download.

#include <string>

namespace pellora::sign {

/// Signs version, "\n" and the bytes of the file at path with the secret key (64 bytes) and
/// writes the 64-byte detached signature to sigPath. error says why it failed.
bool SignFile(const std::string& secretKey, const std::string& version, const std::string& path,
              const std::string& sigPath, std::string& error);

}  // namespace pellora::sign
