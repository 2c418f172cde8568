/*
 * Makes a libsodium signing key pair and stores both halves as hex text files, and reads the
 * secret half back. WriteKeyPair refuses when either file exists, writes the secret file first
 * with mode 0600 through WriteNewFile, then the public file with 0644, and removes the secret file
 * if the second write fails. ReadSecretKey reads a bounded number of bytes, strips trailing white
 * space and accepts exactly twice the key size in hex digits. The secret bytes and each hex copy
 * of them are wiped with sodium_memzero once they have been used.
 */
#include "key_files.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace pellora::sign {

namespace {

// sodium_bin2hex also writes a terminating NUL, so the buffer gets one byte more, which is then
// dropped: 32 bytes give a 65-byte buffer and a 64-character string.
std::string Hex(const unsigned char* bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.resize(size * 2);
    return hex;
}

/// Creates path (which must not exist) with mode and writes text into it.
bool WriteNewFile(const std::string& path, const std::string& text, mode_t mode,
                  std::string& error) {
    // O_CREAT with O_EXCL fails when the path already exists, even as a symbolic link, so an
    // existing file is never written through.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    // The umask can narrow the mode given to open; fchmod then sets it exactly.
    bool ok = ::fchmod(fd, mode) == 0;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A write interrupted by a signal is retried, while a zero or negative count ends the loop
        // as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // A failing close also counts as a failed write.
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        // A partly written file is unlinked, so the path stays free for another try.
        error = path + ": " + std::strerror(errno);
        ::unlink(path.c_str());
    }
    return ok;
}

}  // namespace

bool WriteKeyPair(const std::string& prefix, std::string& error) {
    const std::string secretPath = prefix + ".key";
    const std::string publicPath = prefix + ".pub";
    // lstat does not follow links, so a dangling symbolic link also counts as an existing file.
    struct stat st {};
    for (const std::string& path : {secretPath, publicPath}) {
        if (::lstat(path.c_str(), &st) == 0) {
            error = path + " exists; it is not overwritten";
            return false;
        }
    }
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    std::string secretHex = Hex(sk, sizeof sk) + "\n";
    // The raw secret is wiped as soon as its hex copy exists, and that copy is wiped right after
    // the write, whether it worked or not.
    sodium_memzero(sk, sizeof sk);
    const bool ok = WriteNewFile(secretPath, secretHex, 0600, error);
    sodium_memzero(secretHex.data(), secretHex.size());
    if (!ok) return false;
    // Without the public half, the secret file is removed again so that no half pair is left
    // behind.
    if (!WriteNewFile(publicPath, Hex(pk, sizeof pk) + "\n", 0644, error)) {
        ::unlink(secretPath.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> ReadSecretKey(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // The buffer holds twice what a valid file needs; a longer file fills it and then fails the
    // length check instead of being read on.
    std::string text(4 * crypto_sign_SECRETKEYBYTES, '\0');
    std::size_t done = 0;
    for (;;) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // The loop stops at end of file, on an error or once the buffer is full; EINTR is retried.
        if (n <= 0 || (done += static_cast<std::size_t>(n)) == text.size()) break;
    }
    ::close(fd);
    text.resize(done);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    std::string key(crypto_sign_SECRETKEYBYTES, '\0');
    std::size_t length = 0;
    // sodium_hex2bin stops at the first non-hex character, so the decoded length must also equal
    // the key size: a 64-byte key needs exactly 128 hex digits.
    const bool ok = text.size() == 2 * key.size() &&
                    sodium_hex2bin(reinterpret_cast<unsigned char*>(key.data()), key.size(),
                                   text.data(), text.size(), nullptr, &length, nullptr) == 0 &&
                    length == key.size();
    sodium_memzero(text.data(), text.size());
    if (!ok) {
        sodium_memzero(key.data(), key.size());
        error = path + ": not a secret key (" + std::to_string(2 * key.size()) + " hex digits)";
        return std::nullopt;
    }
    return key;
}

}  // namespace pellora::sign
