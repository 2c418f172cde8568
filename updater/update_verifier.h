#pragma once
// The check a downloaded client must pass before it may replace the installed one.

#include <array>
#include <string>
#include <string_view>

namespace pellora::updater {

/// Why a download was accepted or refused.
enum class VerifyResult {
    Ok,
    NoKey,              ///< no valid trusted key is built in
    Unreadable,         ///< the file cannot be read or is no plain file
    Empty,              ///< the file holds no bytes
    BadSignatureShape,  ///< the signature is not 64 bytes
    BadSignature,       ///< the signature does not match version, file and key
};

/// A short name of the result, for the trace.
const char* VerifyResultName(VerifyResult result);

/// Checks a download against an Ed25519 public key: the detached signature must cover the
/// announced version, a line feed and the file's bytes. The announced size plays no part.
class UpdateVerifier {
  public:
    /// A verifier trusting the key given as 64 hex digits; any other text trusts no key, and
    /// then every check fails.
    explicit UpdateVerifier(std::string_view publicKeyHex);

    /// True when a valid key is in place.
    bool HasKey() const { return m_hasKey; }

    /// True when signature has the shape of a detached signature (64 bytes): anything else
    /// can be refused before the file is fetched.
    static bool SignatureShapeOk(const std::string& signature);

    /// Checks the open file fd (from its first byte, whatever its offset) with the signature
    /// bytes. The file is mapped read-only, never copied into memory; fd stays open.
    VerifyResult Verify(const std::string& version, int fd, const std::string& signature) const;

  private:
    bool m_hasKey = false;
    std::array<unsigned char, 32> m_key{};
};

/// The message a release signature covers: version, "\n", content.
std::string SignedMessage(std::string_view version, std::string_view content);

}  // namespace pellora::updater
