/*
 * Turns PELLORA_TRACE into a mask of channel bits and writes one line per call to stderr or an
 * appended file. The mask and the file name are read from the environment on every call, so a
 * change takes effect without a restart. A mutex shared by all threads keeps concurrent lines
 * whole.
 */
#include "platform/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <mutex>

#include "platform/settings.h"
#include "platform/write_all.h"

namespace pellora::trace {
namespace {

struct Name {
    const char* text;
    Channel channel;
};

// SameName lowercases only the word, so every name here must be written in lowercase.
constexpr Name kNames[] = {{"http", kHttp},     {"socket", kSocket}, {"send", kSend},
                           {"import", kImport}, {"update", kUpdate}, {"all", kAll}};

bool SameName(std::string_view word, const char* name) {
    std::size_t i = 0;
    for (; i < word.size() && name[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(word[i])) != name[i]) return false;
    }
    // Both must end together: "htt" or "https" against "http" fail.
    return i == word.size() && name[i] == '\0';
}

}  // namespace

unsigned ParseMask(std::string_view names) {
    unsigned mask = 0;
    std::size_t at = 0;
    while (at < names.size()) {
        // Consecutive separators give empty words, which match no name: "http,, socket" gives
        // kHttp | kSocket.
        const std::size_t end = names.find_first_of(", \t", at);
        const std::string_view word =
            names.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        for (const Name& name : kNames) {
            if (SameName(word, name.text)) mask |= name.channel;
        }
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return mask;
}

const char* ChannelName(Channel channel) {
    for (const Name& name : kNames) {
        if (name.channel == channel) return name.text;
    }
    return "trace";
}

bool Enabled(Channel channel) { return (ParseMask(settings::TraceMask()) & channel) != 0; }

void Write(Channel channel, const std::string& text) {
    if (!Enabled(channel)) return;
    std::string line = std::string("pellora ") + ChannelName(channel) + ": ";
    // CR and LF become spaces, so one call always writes exactly one line.
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    line += '\n';
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    const std::string path = settings::TraceFile();
    if (path.empty()) {
        WriteAll(STDERR_FILENO, line);
        return;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    WriteAll(fd, line);
    ::close(fd);
}

std::string PathOnly(std::string_view target) {
    return std::string(target.substr(0, target.find('?')));
}

}  // namespace pellora::trace
