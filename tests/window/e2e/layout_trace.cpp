/*
 * Reads the client's UI trace, a file of JSON lines, as windows, boxes, events and titles. Every
 * query rereads and reparses the whole file through Lines, so it sees whatever the client has
 * written up to that moment. Line indexes match the file's lines, so an index taken earlier (such
 * as Size before a click) can serve as the from of a later query to skip older lines.
 */
#include "layout_trace.h"

#include "updater_run.h"

namespace pellora::test {
namespace {

// An array of exactly four numbers, x, y, width and height, gives the rectangle; anything else,
// such as a missing "rect" or an array of three, gives the all-zero rectangle.
ScreenRect RectOf(const Json::Value& value) {
    ScreenRect r;
    if (!value.isArray() || value.size() != 4) return r;
    r.x = value[0].asInt();
    r.y = value[1].asInt();
    r.width = value[2].asInt();
    r.height = value[3].asInt();
    return r;
}

}  // namespace

const TracedControl* TracedWindow::Find(int id) const {
    for (const TracedControl& control : controls) {
        if (control.id == id) return &control;
    }
    return nullptr;
}

std::vector<Json::Value> UiTraceFile::Lines() const {
    std::vector<Json::Value> out;
    for (const std::string& line : ReadLines(path_)) {
        Json::Value value;
        Json::Reader reader;
        // A line that does not parse, or is not an object, is kept as a null value rather than
        // dropped, so entry i stays line i of the file.
        if (!reader.parse(line, value) || !value.isObject()) value = Json::Value();
        out.push_back(value);
    }
    return out;
}

std::optional<TracedWindow> UiTraceFile::Window(const std::string& part, std::size_t from) const {
    const std::vector<Json::Value> lines = Lines();
    std::optional<TracedWindow> found;
    // Every matching layout line from from on overwrites found, so the result is the latest
    // layout; a line without shown or enabled counts as true, one without settled as false.
    for (std::size_t i = from; i < lines.size(); ++i) {
        const Json::Value& v = lines[i];
        if (!v.isMember("layout") || v["layout"].asString().find(part) == std::string::npos) {
            continue;
        }
        TracedWindow window;
        window.caption = v["layout"].asString();
        window.shown = v.get("shown", true).asBool();
        window.enabled = v.get("enabled", true).asBool();
        window.settled = v.get("settled", false).asBool();
        window.rect = RectOf(v["rect"]);
        window.line = i;
        for (const Json::Value& c : v["controls"]) {
            TracedControl control;
            control.id = c["id"].asInt();
            control.label = c["label"].asString();
            if (c.isMember("value")) control.value = c["value"].asString();
            control.enabled = c.get("enabled", true).asBool();
            control.rect = RectOf(c["rect"]);
            window.controls.push_back(control);
        }
        found = window;
    }
    return found;
}

std::vector<std::string> UiTraceFile::Boxes() const {
    std::vector<std::string> out;
    for (const Json::Value& v : Lines()) {
        if (v.isMember("box")) out.push_back(v["box"].asString());
    }
    return out;
}

// Unlike Window, this stops at the first match.
std::optional<std::size_t> UiTraceFile::BoxLine(const std::string& part, std::size_t from) const {
    const std::vector<Json::Value> lines = Lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].isMember("box") &&
            lines[i]["box"].asString().find(part) != std::string::npos) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> UiTraceFile::EventLine(const std::string& name, std::size_t from) const {
    const std::vector<Json::Value> lines = Lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].isMember("event") && lines[i]["event"].asString() == name) return i;
    }
    return std::nullopt;
}

std::vector<std::string> UiTraceFile::Titles() const {
    std::vector<std::string> out;
    for (const Json::Value& v : Lines()) {
        if (v.isMember("title")) out.push_back(v["title"].asString());
    }
    return out;
}

std::size_t UiTraceFile::WindowsShown(const std::string& caption) const {
    std::size_t count = 0;
    for (const Json::Value& v : Lines()) {
        // The caption must match exactly, unlike the substring matches of Window and BoxLine.
        if (v.isMember("window") && v["window"].asString() == caption) ++count;
    }
    return count;
}

}  // namespace pellora::test
