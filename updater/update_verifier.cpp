/*
 * Checks a downloaded file against a built-in Ed25519 public key using libsodium. The constructor
 * parses the hex key once and sets m_hasKey only when all 32 bytes decode; otherwise every Verify
 * returns NoKey. Verify refuses early on a missing key, a signature of the wrong length, a
 * non-regular or empty file, then has MappedMessage lay out version, LF and the file's bytes as
 * one contiguous span for crypto_sign_verify_detached. SignedMessage builds the same message in
 * memory for content already held as a string.
 */
#include "updater/update_verifier.h"

#include <sodium.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

namespace pellora::updater {

const char* VerifyResultName(VerifyResult result) {
    switch (result) {
        case VerifyResult::Ok:
            return "ok";
        case VerifyResult::NoKey:
            return "no-key";
        case VerifyResult::Unreadable:
            return "unreadable";
        case VerifyResult::Empty:
            return "empty";
        case VerifyResult::BadSignatureShape:
            return "bad-signature-shape";
        case VerifyResult::BadSignature:
            return "bad-signature";
    }
    // Reached only for a value outside the enumerators, such as an integer cast to VerifyResult.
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
    // libsodium must be initialised before any other call; on failure m_hasKey stays false.
    if (sodium_init() < 0) return;
    // A 32-byte key takes exactly 64 hex digits, and the loop below refuses any other character up
    // front, so the key is taken whole or not at all.
    if (publicKeyHex.size() != 2 * m_key.size()) return;
    for (char c : publicKeyHex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return;
    }
    std::size_t length = 0;
    // The length check confirms every byte of m_key was filled.
    if (sodium_hex2bin(m_key.data(), m_key.size(), publicKeyHex.data(), publicKeyHex.size(),
                       nullptr, &length, nullptr) != 0 ||
        length != m_key.size()) {
        return;
    }
    m_hasKey = true;
}

bool UpdateVerifier::SignatureShapeOk(const std::string& signature) {
    return signature.size() == crypto_sign_BYTES;
}

namespace {

/// The signed message of a file, version + LF + the file's bytes, in one read-only span of
/// address space: the file is mapped right after a page that ends with the version line, so
/// the file's bytes are paged in from disk as they are checked and never copied.
class MappedMessage {
  public:
    MappedMessage(int fd, std::size_t fileSize, std::string_view version) {
        const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        // The version line has to fit inside the single page that precedes the file.
        if (version.size() + 1 > page) return;
        // Rounds the file up to whole pages: 5000 bytes on 4096-byte pages span 8192, so m_length
        // is 12288.
        const std::size_t fileSpan = (fileSize + page - 1) / page * page;
        m_length = page + fileSpan;
        // Reserves the whole span first so the file can be placed right after the first page;
        // writable so the version line can be written into it.
        void* base =
            ::mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED) return;
        m_base = static_cast<unsigned char*>(base);
        // MAP_FIXED replaces the reserved pages from the second page on with the file. On failure
        // m_base is already set, so the destructor still unmaps, and m_data stays null.
        if (::mmap(m_base + page, fileSize, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) ==
            MAP_FAILED) {
            return;
        }
        ::madvise(m_base + page, fileSize, MADV_SEQUENTIAL);
        // The line ends exactly where the file begins: version "12" on a 4096-byte page starts at
        // offset 4093, and the message is 3 + fileSize bytes.
        unsigned char* line = m_base + page - version.size() - 1;
        std::memcpy(line, version.data(), version.size());
        line[version.size()] = '\n';
        m_data = line;
        m_size = version.size() + 1 + fileSize;
    }
    ~MappedMessage() {
        // One munmap over m_length removes both the anonymous page and the file mapping.
        if (m_base != nullptr) ::munmap(m_base, m_length);
    }
    MappedMessage(const MappedMessage&) = delete;
    MappedMessage& operator=(const MappedMessage&) = delete;

    /// The message, nullptr when the file could not be mapped.
    const unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

  private:
    unsigned char* m_base = nullptr;
    std::size_t m_length = 0;
    const unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};

}  // namespace

VerifyResult UpdateVerifier::Verify(const std::string& version, int fd,
                                    const std::string& signature) const {
    if (!m_hasKey) return VerifyResult::NoKey;
    if (!SignatureShapeOk(signature)) return VerifyResult::BadSignatureShape;
    struct stat st {};
    // Only regular files are mapped; their fstat size gives the mapping length.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return VerifyResult::Unreadable;
    // An empty file is refused before mapping, since a zero-length mapping cannot be made.
    if (st.st_size == 0) return VerifyResult::Empty;
    // The mapping starts at file offset 0, so the descriptor's current position plays no part.
    const MappedMessage message(fd, static_cast<std::size_t>(st.st_size), version);
    if (message.data() == nullptr) return VerifyResult::Unreadable;
    const int rc =
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.data()),
                                    message.data(), message.size(), m_key.data());
    return rc == 0 ? VerifyResult::Ok : VerifyResult::BadSignature;
}

}  // namespace pellora::updater
