#include "x_input.h"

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

bool TypeText(const std::string& text) { return XDoTool({"type", "--delay", "0", "--", text}); }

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

}  // namespace

bool WindowViewable(const std::string& name) {
    const std::string tree = Output("/usr/bin/xwininfo -root -tree");
    const std::string quoted = "\"" + name + "\"";
    for (std::size_t at = tree.find(quoted); at != std::string::npos;
         at = tree.find(quoted, at + 1)) {
        const std::size_t start = tree.rfind("0x", at);
        if (start == std::string::npos) continue;
        const std::string id = tree.substr(start, tree.find(' ', start) - start);
        if (id.find_first_not_of("0123456789abcdefx") != std::string::npos) continue;
        if (Output("/usr/bin/xwininfo -id " + id).find("IsViewable") != std::string::npos)
            return true;
    }
    return false;
}

bool PressKey(const std::string& key) { return XDoTool({"key", "--", key}); }

}  // namespace pellora::test
