#include "x_input.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "updater_run.h"

namespace pellora::test {
namespace {

/// Runs xdotool with args; true when it ended with 0 within its bound.
bool XDoTool(std::vector<std::string> args) {
    args.insert(args.begin(), "/usr/bin/xdotool");
    const UpdaterExit done = RunCommand(args, "/", {}, std::chrono::seconds(20));
    return done.finished && done.exitCode == 0;
}

}  // namespace

bool ClickIn(const ScreenRect& rect, int count) {
    return ClickAt(rect.x + rect.width / 2, rect.y + rect.height / 2, count);
}

bool ClickAt(int x, int y, int count) {
    return XDoTool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
                    "--repeat", std::to_string(count), "--delay", "80", "1"});
}

bool WheelAt(int x, int y, bool down, int notches) {
    // The wheel is buttons 4 (up) and 5 (down) on X. The pointer often stays where the last
    // notch left it, and waiting for a move that does not happen would only time out: the
    // server takes the move before the buttons all the same.
    return XDoTool({"mousemove", std::to_string(x), std::to_string(y), "click", "--repeat",
                    std::to_string(notches), "--delay", "80", down ? "5" : "4"});
}

bool TypeText(const std::string& text) {
    // A line break goes as the Return key, which xdotool's typing does not send.
    const std::size_t newline = text.find('\n');
    if (newline != std::string::npos) {
        return TypeText(text.substr(0, newline)) && PressKey("Return") &&
               TypeText(text.substr(newline + 1));
    }
    if (text.empty()) return true;
    // A character the keyboard map lacks (Korean) is typed through a key that xdotool maps to
    // it for the moment: the keys go one by one, slowly enough for the toolkit to read each
    // mapping before the next replaces it.
    const bool mapped = std::all_of(text.begin(), text.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return XDoTool({"type", "--delay", mapped ? "0" : "150", "--", text});
}

namespace {

/// The standard output of a command line (no user input in it), empty when it fails.
std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

/// The id ("0x...") of a viewable top-level window named exactly name, empty when none is.
std::string ViewableWindow(const std::string& name) {
    const std::string tree = Output("/usr/bin/xwininfo -root -tree");
    const std::string quoted = "\"" + name + "\"";
    for (std::size_t at = tree.find(quoted); at != std::string::npos;
         at = tree.find(quoted, at + 1)) {
        const std::size_t start = tree.rfind("0x", at);
        if (start == std::string::npos) continue;
        const std::string id = tree.substr(start, tree.find(' ', start) - start);
        if (id.find_first_not_of("0123456789abcdefx") != std::string::npos) continue;
        if (Output("/usr/bin/xwininfo -id " + id).find("IsViewable") != std::string::npos)
            return id;
    }
    return {};
}

}  // namespace

bool WindowViewable(const std::string& name) { return !ViewableWindow(name).empty(); }

bool FocusWindow(const std::string& name) {
    const std::string id = ViewableWindow(name);
    // xdotool ends once the display took the request, before any later input is sent.
    return !id.empty() && XDoTool({"windowfocus", id});
}

bool PressKey(const std::string& key) { return XDoTool({"key", "--", key}); }

}  // namespace pellora::test
