#include "platform/version_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace pellora {
namespace {

/// The longest version a mark holds.
constexpr std::size_t kMaxVersion = 19;

bool VersionChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

/// The version of a well-formed mark starting at text[at] (the prefix there), or nothing; also
/// nothing while text may still be too short to tell (more is set then).
std::optional<std::string> MarkAt(std::string_view text, std::size_t at, bool& more) {
    const std::size_t start = at + sizeof kVersionMarkPrefix - 1;
    std::size_t end = start;
    while (end < text.size() && end - start <= kMaxVersion && VersionChar(text[end])) ++end;
    if (end == text.size() && end - start <= kMaxVersion) {
        more = true;
        return std::nullopt;
    }
    if (end == start || end - start > kMaxVersion || text[end] != '\n') return std::nullopt;
    return std::string(text.substr(start, end - start));
}

}  // namespace

std::optional<std::string> ReadVersionMark(const std::string& path, unsigned long long maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    const std::string_view prefix(kVersionMarkPrefix, sizeof kVersionMarkPrefix - 1);
    // A window of the file: what was read and not yet passed over.
    std::string window;
    unsigned long long total = 0;
    char buffer[65536];
    std::optional<std::string> found;
    bool atEnd = false;
    while (!found && !atEnd) {
        ssize_t got = 0;
        if (total < maxBytes) {
            const auto want = static_cast<std::size_t>(
                std::min<unsigned long long>(sizeof buffer, maxBytes - total));
            got = ::read(fd, buffer, want);
            if (got < 0 && errno == EINTR) continue;
        }
        if (got <= 0) atEnd = true;
        if (got > 0) {
            window.append(buffer, static_cast<std::size_t>(got));
            total += static_cast<unsigned long long>(got);
        }
        std::size_t keepFrom = window.size() > prefix.size() ? window.size() - prefix.size() : 0;
        for (std::size_t at = window.find(prefix); at != std::string::npos;
             at = window.find(prefix, at + 1)) {
            bool more = false;
            found = MarkAt(window, at, more);
            if (found) break;
            if (more && !atEnd) {
                keepFrom = std::min(keepFrom, at);
                break;
            }
        }
        window.erase(0, keepFrom);
    }
    ::close(fd);
    return found;
}

}  // namespace pellora
