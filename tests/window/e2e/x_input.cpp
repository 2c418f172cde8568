#include "x_input.h"

#include <chrono>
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

bool PressKey(const std::string& key) { return XDoTool({"key", "--", key}); }

}  // namespace pellora::test
