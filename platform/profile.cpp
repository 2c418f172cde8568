#include "platform/profile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp949.h"
#include "platform/write_all.h"

namespace pellora {
namespace {

/// Larger files are not profiles: they read as missing and are never rewritten.
constexpr std::size_t kMaxProfileBytes = 1024 * 1024;

/// Serialises read-modify-write cycles of this process.
std::mutex& WriteMutex() {
    static std::mutex m;
    return m;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

enum class Kind { Other, Section, Key };

/// One line of the file: [begin, contentEnd) is its text, [contentEnd, end) its line break.
struct Line {
    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
    Kind kind = Kind::Other;
    std::string_view name;   ///< section or key name, trimmed
    std::string_view value;  ///< key value, trimmed
};

std::vector<Line> Parse(std::string_view text) {
    std::vector<Line> lines;
    std::size_t pos = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;  // a UTF-8 signature is not part of a name
    while (pos < text.size()) {
        Line line;
        line.begin = pos;
        const std::size_t nl = text.find('\n', pos);
        line.end = nl == std::string_view::npos ? text.size() : nl + 1;
        line.contentEnd = nl == std::string_view::npos ? text.size() : nl;
        if (line.contentEnd > pos && text[line.contentEnd - 1] == '\r') --line.contentEnd;
        const std::string_view content = Trim(text.substr(pos, line.contentEnd - pos));
        if (!content.empty() && content.front() == '[') {
            std::string_view name = content.substr(1);
            const std::size_t close = name.find(']');
            if (close != std::string_view::npos) name = name.substr(0, close);
            line.kind = Kind::Section;
            line.name = Trim(name);
        } else if (!content.empty() && content.front() != ';') {
            const std::size_t eq = content.find('=');
            if (eq != std::string_view::npos && !Trim(content.substr(0, eq)).empty()) {
                line.kind = Kind::Key;
                line.name = Trim(content.substr(0, eq));
                line.value = Trim(content.substr(eq + 1));
            }
        }
        lines.push_back(line);
        pos = line.end;
    }
    return lines;
}

/// Where section/key stands in the parsed lines.
struct Location {
    std::optional<std::size_t> section;  ///< index of the section's header line
    std::optional<std::size_t> key;      ///< index of the key's line
    std::size_t lastFilled = 0;          ///< last non-blank line of the section
};

Location Find(const std::vector<Line>& lines, std::string_view text, std::string_view section,
              std::string_view key) {
    Location loc;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Kind::Section || !SameName(lines[i].name, section)) continue;
        loc.section = i;
        loc.lastFilled = i;
        for (std::size_t j = i + 1; j < lines.size() && lines[j].kind != Kind::Section; ++j) {
            const Line& l = lines[j];
            if (!Trim(text.substr(l.begin, l.contentEnd - l.begin)).empty()) loc.lastFilled = j;
            if (!loc.key && l.kind == Kind::Key && SameName(l.name, key)) loc.key = j;
        }
        break;
    }
    return loc;
}

enum class LoadResult { Ok, Missing, Failed };

/// Reads the whole file name of folder dirFd; Failed for an unreadable, irregular or oversized
/// file. The open never waits: a pipe or a device in the file's place is refused at once. With
/// noFollow a link at the name is refused too. The file's mode goes to mode when it is wanted.
LoadResult Load(int dirFd, const std::string& name, std::string& text, bool noFollow,
                mode_t* mode = nullptr) {
    text.clear();
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (noFollow ? O_NOFOLLOW : 0);
    const int fd = ::openat(dirFd, name.c_str(), flags);
    if (fd < 0) return errno == ENOENT ? LoadResult::Missing : LoadResult::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uint64_t>(st.st_size) > kMaxProfileBytes) {
        ::close(fd);
        return LoadResult::Failed;
    }
    if (mode != nullptr) *mode = st.st_mode & 07777;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return LoadResult::Failed;
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
        if (text.size() > kMaxProfileBytes) {
            ::close(fd);
            return LoadResult::Failed;
        }
    }
    ::close(fd);
    return LoadResult::Ok;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

/// The temporary name of a save of name by this process: name.<pid>.<n>.tmp.
std::string TempName(const std::string& name, unsigned n) {
    return name + "." + std::to_string(::getpid()) + "." + std::to_string(n) + ".tmp";
}

/// Replaces the file name of folder dirFd with data in one rename, through a temporary file of
/// this process made beside it (never through a link, never a file that was there).
bool ReplaceFile(int dirFd, const std::string& name, std::string_view data,
                 std::optional<mode_t> keepMode) {
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = TempName(name, counter++);
        fd = ::openat(dirFd, temp.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    bool ok = (!keepMode || ::fchmod(fd, *keepMode) == 0) && WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) == 0;
    if (!ok) ::unlinkat(dirFd, temp.c_str(), 0);
    return ok;
}

/// text with section/key set to value: in place, after the section's last line, or in a new
/// section at the end.
std::string WithKey(const std::string& text, const std::string& section, const std::string& key,
                    const std::string& value) {
    const std::vector<Line> lines = Parse(text);
    const Location loc = Find(lines, text, section, key);
    const std::string keyLine = key + "=" + value;
    std::string out;
    out.reserve(text.size() + keyLine.size() + section.size() + 8);
    if (loc.key) {
        const Line& l = lines[*loc.key];
        out.append(text, 0, l.begin);
        out += keyLine;
        const std::string_view lineBreak =
            std::string_view(text).substr(l.contentEnd, l.end - l.contentEnd);
        out += lineBreak.empty() ? std::string_view("\r\n") : lineBreak;
        out.append(text, l.end);
    } else if (loc.section) {
        const Line& l = lines[loc.lastFilled];
        out.append(text, 0, l.end);
        // A bare CR that ends the file is the line's break: a line feed completes it, where
        // another CR would join it to the header's name.
        if (l.end == l.contentEnd) {
            out += "\r\n";
        } else if (text[l.end - 1] != '\n') {
            out += '\n';
        }
        out += keyLine + "\r\n";
        out.append(text, l.end);
    } else {
        out = text;
        if (!out.empty() && out.back() == '\r') {
            out += '\n';
        } else if (!out.empty() && out.back() != '\n') {
            out += "\r\n";
        }
        out += "[" + section + "]\r\n" + keyLine + "\r\n";
    }
    return out;
}

/// A line break, "=" in a key or "]" in a section name would change the file's structure.
bool Writable(const std::string& section, const std::string& key, const std::string& value) {
    return !Trim(section).empty() && !Trim(key).empty() && !HasLineBreak(section) &&
           !HasLineBreak(key) && !HasLineBreak(value) && key.find('=') == std::string::npos &&
           section.find(']') == std::string::npos && Trim(key).front() != '[' &&
           Trim(key).front() != ';';
}

/// The folder part of path ("." when none) and its last part.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

/// A number of decimal digits only, at least one.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

Profile::Profile(std::string path) : m_path(std::move(path)), m_name(m_path) {}

Profile::Profile(const OwnFolder& folder, std::string name)
    : m_path(std::move(name)), m_dirFd(folder.fd()), m_name(m_path) {}

std::string Profile::GetString(const std::string& section, const std::string& key,
                               const std::string& defaultValue, std::size_t maxLength) const {
    std::string result = defaultValue;
    std::string text;
    if (m_dirFd != -1 && Load(m_dirFd, m_name, text, true) == LoadResult::Ok) {
        const std::vector<Line> lines = Parse(text);
        const Location loc = Find(lines, text, section, key);
        if (loc.key) result = std::string(Unquote(lines[*loc.key].value));
    }
    if (maxLength > 0) result = std::string(cp949::CutBytes(result, maxLength - 1));
    return result;
}

int Profile::GetInt(const std::string& section, const std::string& key, int defaultValue) const {
    const std::string value = GetString(section, key, "");
    if (value.empty()) return defaultValue;
    std::size_t i = 0;
    bool negative = false;
    if (value[0] == '-' || value[0] == '+') {
        negative = value[0] == '-';
        i = 1;
    }
    long long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10 + (value[i] - '0');
        if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) n = -n;
    if (n > INT_MAX) n = INT_MAX;
    if (n < INT_MIN) n = INT_MIN;
    return static_cast<int>(n);
}

bool Profile::WriteString(const std::string& section, const std::string& key,
                          const std::string& value) {
    return WriteStrings(section, {{key, value}});
}

bool Profile::WriteStrings(const std::string& section, const std::vector<ProfileEntry>& entries) {
    for (const ProfileEntry& entry : entries) {
        if (!Writable(section, entry.first, entry.second)) return false;
    }
    if (m_dirFd == -1) return false;
    std::lock_guard<std::mutex> lock(WriteMutex());
    // The file is read and replaced at its own name: a link there is neither followed nor
    // replaced, and the save fails.
    std::string text;
    mode_t mode = 0;
    const LoadResult loaded = Load(m_dirFd, m_name, text, true, &mode);
    if (loaded == LoadResult::Failed) return false;
    std::optional<mode_t> keepMode;
    if (loaded == LoadResult::Ok) keepMode = mode;
    for (const ProfileEntry& entry : entries)
        text = WithKey(text, section, entry.first, entry.second);
    return ReplaceFile(m_dirFd, m_name, text, keepMode);
}

int Profile::RemoveLeftovers() const {
    if (m_dirFd == -1) return 0;
    const auto [folderPath, base] =
        m_dirFd == AT_FDCWD ? SplitPath(m_name) : std::pair<std::string, std::string>{".", m_name};
    const int folderFd = ::openat(m_dirFd, folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return 0;
    DIR* dir = ::fdopendir(folderFd);
    if (dir == nullptr) {
        ::close(folderFd);
        return 0;
    }
    const std::string prefix = base + ".";
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() + 4 || name.substr(0, prefix.size()) != prefix ||
            name.substr(name.size() - 4) != ".tmp") {
            continue;
        }
        const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        const std::size_t dot = middle.find('.');
        if (dot == std::string_view::npos || !AllDigits(middle.substr(0, dot)) ||
            !AllDigits(middle.substr(dot + 1)) || dot > 10) {
            continue;
        }
        // A save of a process still running (another instance's) is left to finish.
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(middle.substr(0, dot))));
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        stale.emplace_back(name);
    }
    int removed = 0;
    for (const std::string& name : stale) {
        if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

}  // namespace pellora
