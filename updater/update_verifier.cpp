#include "updater/update_verifier.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

namespace pellora::updater {

const char* VerifyResultName(VerifyResult result) {
    switch (result) {
        case VerifyResult::Ok:
            return "ok";
        case VerifyResult::NoKey:
            return "no-key";
        case VerifyResult::Unreadable:
            return "unreadable";
        case VerifyResult::SizeMismatch:
            return "size-mismatch";
        case VerifyResult::BadSignatureShape:
            return "bad-signature-shape";
        case VerifyResult::BadSignature:
            return "bad-signature";
    }
    return "unknown";
}

std::string SignedMessage(std::string_view version, std::string_view content) {
    std::string message;
    message.reserve(version.size() + 1 + content.size());
    message.append(version);
    message.push_back('\n');
    message.append(content);
    return message;
}

UpdateVerifier::UpdateVerifier(std::string_view publicKeyHex) {
    if (sodium_init() < 0) return;
    if (publicKeyHex.size() != 2 * key_.size()) return;
    for (char c : publicKeyHex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return;
    }
    std::size_t length = 0;
    if (sodium_hex2bin(key_.data(), key_.size(), publicKeyHex.data(), publicKeyHex.size(), nullptr,
                       &length, nullptr) != 0 ||
        length != key_.size()) {
        return;
    }
    hasKey_ = true;
}

VerifyResult UpdateVerifier::VerifyBytes(const std::string& version, std::string_view content,
                                         const std::string& signature) const {
    if (!hasKey_) return VerifyResult::NoKey;
    if (signature.size() != crypto_sign_BYTES) return VerifyResult::BadSignatureShape;
    const std::string message = SignedMessage(version, content);
    const int rc = crypto_sign_verify_detached(
        reinterpret_cast<const unsigned char*>(signature.data()),
        reinterpret_cast<const unsigned char*>(message.data()), message.size(), key_.data());
    return rc == 0 ? VerifyResult::Ok : VerifyResult::BadSignature;
}

VerifyResult UpdateVerifier::Verify(const std::string& version, const std::string& path,
                                    std::int64_t announcedSize,
                                    const std::string& signature) const {
    if (!hasKey_) return VerifyResult::NoKey;
    if (announcedSize <= 0) return VerifyResult::SizeMismatch;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return VerifyResult::Unreadable;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return VerifyResult::Unreadable;
    }
    if (st.st_size != announcedSize) {
        ::close(fd);
        return VerifyResult::SizeMismatch;
    }
    std::string content(static_cast<std::size_t>(announcedSize), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    char extra = 0;
    const bool longer = ::read(fd, &extra, 1) > 0;
    ::close(fd);
    if (done != content.size() || longer) return VerifyResult::SizeMismatch;
    return VerifyBytes(version, content, signature);
}

}  // namespace pellora::updater
