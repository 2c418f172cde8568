#include "x_input.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "updater_run.h"

// Last: the X headers define short macros (None, Status, Bool).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

bool MovePointer(int x, int y) {
    return XDoTool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

bool WheelAt(int x, int y, bool down, int notches) {
    // The wheel is buttons 4 (up) and 5 (down) on X. The pointer often stays where the last
    // notch left it, and waiting for a move that does not happen would only time out: the
    // server takes the move before the buttons all the same.
    return XDoTool({"mousemove", std::to_string(x), std::to_string(y), "click", "--repeat",
                    std::to_string(notches), "--delay", "80", down ? "5" : "4"});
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

/// The code points of the UTF-8 text from U+0100 on (those without a key of the usual map).
std::vector<char32_t> WideCharacters(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (cp >= 0x100 && std::find(out.begin(), out.end(), cp) == out.end()) out.push_back(cp);
        i += length;
    }
    return out;
}

/// Gives each character of text that the keyboard map lacks a key of its own, one that has
/// no symbol yet, for as long as the display runs; false when there are too few such keys.
bool MapWideCharacters(const std::string& text) {
    const std::vector<char32_t> wide = WideCharacters(text);
    if (wide.empty()) return true;
    const std::string map = Output("/usr/bin/xmodmap -pke");
    std::vector<std::string> freeKeys;
    std::size_t at = 0;
    for (std::size_t end; (end = map.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = map.substr(at, end - at);
        const std::size_t equals = line.find('=');
        if (line.rfind("keycode", 0) != 0 || equals == std::string::npos) continue;
        if (line.find_first_not_of(' ', equals + 1) != std::string::npos) continue;
        freeKeys.push_back(line.substr(7, equals - 7));
    }
    std::vector<std::string> args{"/usr/bin/xmodmap"};
    for (const char32_t cp : wide) {
        char name[16];
        std::snprintf(name, sizeof name, "U%04X", static_cast<unsigned>(cp));
        if (map.find(std::string(" ") + name + " ") != std::string::npos ||
            map.find(std::string(" ") + name + "\n") != std::string::npos)
            continue;
        if (freeKeys.empty()) return false;
        char keysym[16];
        std::snprintf(keysym, sizeof keysym, "0x%08x", 0x01000000u + static_cast<unsigned>(cp));
        args.push_back("-e");
        args.push_back("keycode " + freeKeys.back() + " = " + keysym);
        freeKeys.pop_back();
    }
    if (args.size() == 1) return true;
    const UpdaterExit done = RunCommand(args, "/", {}, std::chrono::seconds(20));
    return done.finished && done.exitCode == 0;
}

}  // namespace

bool TypeText(const std::string& text) {
    // A line break goes as the Return key, which xdotool's typing does not send.
    const std::size_t newline = text.find('\n');
    if (newline != std::string::npos) {
        return TypeText(text.substr(0, newline)) && PressKey("Return") &&
               TypeText(text.substr(newline + 1));
    }
    if (text.empty()) return true;
    // A character the map lacks (Korean) gets a key of its own first: xdotool would otherwise
    // map it to a spare key for a moment, and the toolkit, reading the map later, could take
    // the next character's mapping or none.
    return MapWideCharacters(text) && XDoTool({"type", "--delay", "0", "--", text});
}

bool WindowViewable(const std::string& name) { return !ViewableWindow(name).empty(); }

bool FocusWindow(const std::string& name) {
    const std::string id = ViewableWindow(name);
    // xdotool ends once the display took the request, before any later input is sent.
    return !id.empty() && XDoTool({"windowfocus", id});
}

namespace {

/// The UTF-8 name (_NET_WM_NAME) of window, empty when it has none.
std::string WindowName(Display* display, Window window) {
    const Atom property = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (type == utf8 && format == 8) name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return name;
}

/// The first viewable window below parent (depth levels down: a window manager puts each
/// top-level window into a frame of its own) whose name holds namePart; 0 when none does.
Window FindViewable(Display* display, Window parent, const std::string& namePart, int depth) {
    Window rootOut = 0;
    Window parentOut = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, parent, &rootOut, &parentOut, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable)
            continue;
        if (WindowName(display, children[i]).find(namePart) != std::string::npos) {
            found = children[i];
        } else if (depth > 1) {
            found = FindViewable(display, children[i], namePart, depth - 1);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

bool RequestClose(const std::string& namePart) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const Window target = FindViewable(display, DefaultRootWindow(display), namePart, 3);
    bool sent = false;
    if (target != 0) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        sent = XSendEvent(display, target, False, NoEventMask, &event) != 0;
        XSync(display, False);
    }
    XCloseDisplay(display);
    return sent;
}

bool PressKey(const std::string& key) { return XDoTool({"key", "--", key}); }

}  // namespace pellora::test
