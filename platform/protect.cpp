#include "platform/protect.h"

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <vector>

namespace pellora::protect {
namespace {

constexpr std::string_view kPrefix = "S1:";
constexpr std::size_t kKeyBytes = crypto_secretbox_KEYBYTES;
/// Longest stored value that is looked at (far above any remembered secret).
constexpr std::size_t kMaxStored = 8192;

using Key = std::array<unsigned char, kKeyBytes>;

/// Clears a key when it goes out of scope.
struct KeyHolder {
    Key key{};
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home == '/') return home;
    struct passwd pw {};
    struct passwd* result = nullptr;
    std::vector<char> buf(16384);
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result &&
        pw.pw_dir != nullptr && pw.pw_dir[0] == '/') {
        return pw.pw_dir;
    }
    return {};
}

/// $XDG_CONFIG_HOME (when absolute) or ~/.config; empty when there is neither.
std::string ConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg == '/') return xdg;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

/// Makes dir (one level) with mode when missing; true when it is a folder afterwards.
bool EnsureFolder(const std::string& dir, mode_t mode) {
    if (::mkdir(dir.c_str(), mode) != 0 && errno != EEXIST) return false;
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

/// Reads a key file of exactly kKeyBytes bytes; false when there is none or it is malformed.
bool ReadKey(const std::string& path, Key& key) {
    // Never waiting on a pipe put in the file's place.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::size_t>(st.st_size) == kKeyBytes;
    std::size_t got = 0;
    while (ok && got < kKeyBytes) {
        const ssize_t n = ::read(fd, key.data() + got, kKeyBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    if (ok && (st.st_mode & 077) != 0 && st.st_uid == ::getuid()) ::fchmod(fd, 0600);
    ::close(fd);
    return ok;
}

/// Writes a fresh key to a private temporary file and links it into place, so that the key
/// file appears whole or not at all; a key that another process created first wins.
bool CreateKey(const std::string& folder, const std::string& path, Key& key) {
    Key fresh{};
    randombytes_buf(fresh.data(), fresh.size());
    const std::string temp = folder + "/.key." + std::to_string(::getpid()) + "." +
                             std::to_string(randombytes_random()) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, 0600) == 0 &&
              ::write(fd, fresh.data(), fresh.size()) == static_cast<ssize_t>(fresh.size()) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    sodium_memzero(fresh.data(), fresh.size());
    if (ok && ::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST) ok = false;
    ::unlink(temp.c_str());
    if (ok) {
        const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return ok && ReadKey(path, key);
}

/// The user's key; created when create is set and there is none yet.
bool UserKey(bool create, Key& key) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    const std::string config = ConfigFolder();
    if (config.empty()) return false;
    const std::string folder = config + "/pellora";
    const std::string path = folder + "/key";
    if (ReadKey(path, key)) return true;
    if (!create) return false;
    if (!EnsureFolder(config, 0700) || !EnsureFolder(folder, 0700)) return false;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        return false;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) return false;
    return CreateKey(folder, path, key);
}

}  // namespace

std::string Protect(const std::string& plain) {
    if (!SodiumReady()) return {};
    KeyHolder holder;
    if (!UserKey(true, holder.key)) return {};
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                      plain.size());
    unsigned char* nonce = sealed.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          holder.key.data());
    std::string text(sodium_base64_ENCODED_LEN(sealed.size(), sodium_base64_VARIANT_ORIGINAL),
                     '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return std::string(kPrefix) + text;
}

bool IsProtected(const std::string& stored) {
    return std::string_view(stored).substr(0, kPrefix.size()) == kPrefix;
}

std::optional<std::string> Unprotect(const std::string& stored) {
    if (!IsProtected(stored)) return stored;
    if (stored.size() > kMaxStored || !SodiumReady()) return std::nullopt;
    const std::string_view text = std::string_view(stored).substr(kPrefix.size());
    // Nothing after the prefix cannot hold a nonce, and gives the decoder no buffer at all.
    if (text.empty()) return std::nullopt;
    std::vector<unsigned char> sealed(text.size());
    std::size_t len = 0;
    if (sodium_base642bin(sealed.data(), sealed.size(), text.data(), text.size(), nullptr, &len,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return std::nullopt;
    }
    KeyHolder holder;
    if (!UserKey(false, holder.key)) return std::nullopt;
    const unsigned char* nonce = sealed.data();
    const std::size_t boxLen = len - crypto_secretbox_NONCEBYTES;
    std::string plain(boxLen - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, boxLen, nonce,
                                   holder.key.data()) != 0) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace pellora::protect
