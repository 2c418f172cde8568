/*
 * Writes a trace of the user interface, one JSON object per line, to the file the settings name,
 * and does nothing while that name is empty. Each public function checks the setting first, builds
 * its object with JsonQuote and passes the line to Append. Append opens the file for appending,
 * writes the line and its line feed under a process-wide mutex, and closes the file again. Window
 * and ShownWindow share a flag and a caption under their own mutex, so a window that Window
 * announces before it is shown is written only once.
 */
#include "platform/ui_trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "platform/json_escape.h"
#include "platform/settings.h"
#include "platform/write_all.h"

namespace pellora::ui_trace {
namespace {

/// Appends one line to the trace file in a single write, so that lines of several threads or
/// processes never mix.
void Append(const std::string& line) {
    const std::string path = settings::UiTraceFile();
    if (path.empty()) return;
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    // The file is opened and closed for every line and is created with mode 0644 when missing.
    // O_APPEND puts each write at the file's end even when other processes append too, and a
    // failed open drops the line without a word.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const std::string data = line + "\n";
    WriteAll(fd, data);
    ::close(fd);
}

/// Length of the valid UTF-8 sequence at s[pos], 0 when it is not valid.
std::size_t Utf8Length(const std::string& s, std::size_t pos) {
    // E0 and F0 raise the floor of the first continuation byte against overlong forms, while ED
    // and F4 lower its ceiling against surrogates and code points past U+10FFFF. C0, C1, F5 and
    // above and stray continuation bytes give 0. Example: C3 A9 gives need 1 and length 2.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    std::size_t need;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    for (std::size_t i = 1; i <= need; ++i) {
        // A sequence cut off by the string's end counts as invalid.
        if (pos + i >= s.size()) return 0;
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if (b < lo || b > hi) return 0;
        lo = 0x80;
        hi = 0xBF;
    }
    return need + 1;
}

}  // namespace

std::string JsonQuote(const std::string& utf8) {
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0x80) {
            const std::size_t len = Utf8Length(utf8, i);
            if (len == 0) {
                out += "\\ufffd";  // not UTF-8: the trace stays valid JSON
                ++i;
            } else {
                out.append(utf8, i, len);
                i += len;
            }
            continue;
        }
        AppendJsonEscaped(out, static_cast<char>(c));
        ++i;
    }
    out += '"';
    return out;
}

void Box(const BoxRequest& request) {
    if (settings::UiTraceFile().empty()) return;
    Append("{\"box\": " + JsonQuote(request.text) + ", \"caption\": " + JsonQuote(request.caption) +
           ", \"icon\": " + JsonQuote(BoxIconName(request.icon)) +
           ", \"owner\": " + JsonQuote(request.owner) + "}");
}

void Title(const std::string& title) {
    if (settings::UiTraceFile().empty()) return;
    Append("{\"title\": " + JsonQuote(title) + "}");
}

namespace {

std::mutex g_announcedMutex;
bool g_announced = false;
std::string g_announcedCaption;

}  // namespace

void Window(const std::string& caption) {
    if (settings::UiTraceFile().empty()) return;
    {
        std::lock_guard<std::mutex> lock(g_announcedMutex);
        g_announced = true;
        g_announcedCaption = caption;
    }
    Append("{\"window\": " + JsonQuote(caption) + "}");
}

void ShownWindow(const std::string& caption) {
    if (settings::UiTraceFile().empty()) return;
    {
        // An announcement covers only the next window shown.
        std::lock_guard<std::mutex> lock(g_announcedMutex);
        // Any report clears the flag. Window("A") then ShownWindow("A") writes A once, while
        // Window("A"), ShownWindow("B"), ShownWindow("A") writes A, B and A.
        const bool announced = g_announced && g_announcedCaption == caption;
        g_announced = false;
        if (announced) return;
    }
    Append("{\"window\": " + JsonQuote(caption) + "}");
}

void Line(const std::string& json) {
    if (settings::UiTraceFile().empty()) return;
    Append(json);
}

void Event(const std::string& name, const std::string& detail) {
    if (settings::UiTraceFile().empty()) return;
    Append("{\"event\": " + JsonQuote(name) + ", \"detail\": " + JsonQuote(detail) + "}");
}

}  // namespace pellora::ui_trace
