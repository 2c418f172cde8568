#pragma once
// Key pairs and signatures made in the test process.

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <string>

#include "updater/update_verifier.h"

namespace pellora::test {

/// A fresh Ed25519 key pair.
struct TestKeyPair {
    TestKeyPair() {
        if (sodium_init() < 0) return;
        unsigned char pk[crypto_sign_PUBLICKEYBYTES];
        unsigned char sk[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(pk, sk);
        secret.assign(reinterpret_cast<char*>(sk), sizeof sk);
        char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
        sodium_bin2hex(hex, sizeof hex, pk, sizeof pk);
        publicHex = hex;
    }

    /// The detached signature of version + "\n" + content.
    std::string Sign(const std::string& version, const std::string& content) const {
        const std::string message = updater::SignedMessage(version, content);
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                             message.size(), reinterpret_cast<const unsigned char*>(secret.data()));
        return std::string(reinterpret_cast<char*>(sig), sizeof sig);
    }

    std::string secret;
    std::string publicHex;
};

/// Checks the file at path through an open descriptor, as the updater checks its download (a
/// file that cannot be opened is checked as no descriptor).
inline updater::VerifyResult VerifyFile(const updater::UpdateVerifier& verifier,
                                        const std::string& version, const std::string& path,
                                        const std::string& signature) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const updater::VerifyResult result = verifier.Verify(version, fd, signature);
    if (fd >= 0) ::close(fd);
    return result;
}

}  // namespace pellora::test
