#pragma once
// Reading a client's UI trace: the windows it showed, where their controls lie, its boxes and
// titles.

#include <json/json.h>

#include <optional>
#include <string>
#include <vector>

namespace pellora::test {

/// A screen rectangle.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// One control of a traced window.
struct TracedControl {
    int id = 0;
    std::string label;
    std::optional<std::string> value;  ///< text controls and lists only
    bool enabled = true;
    ScreenRect rect;
};

/// The last layout line of a window.
struct TracedWindow {
    std::string caption;
    bool shown = false;    ///< false after the window was hidden or closed
    bool enabled = true;   ///< false while a modal step disables it
    bool settled = false;  ///< its controls are where the toolkit placed them
    ScreenRect rect;
    std::vector<TracedControl> controls;
    std::size_t line = 0;  ///< index of its line in the trace

    /// The control with the id, or nullptr.
    const TracedControl* Find(int id) const;
};

/// A UI trace file (JSON lines) as far as it is written.
class UiTraceFile {
  public:
    explicit UiTraceFile(std::string path) : path_(std::move(path)) {}

    /// Every line parsed (lines that do not parse are empty values).
    std::vector<Json::Value> Lines() const;
    /// The last layout line of the window whose caption holds part, from line index from on.
    std::optional<TracedWindow> Window(const std::string& part, std::size_t from = 0) const;
    /// The texts of the boxes shown, in order.
    std::vector<std::string> Boxes() const;
    /// The line index of the first box whose text holds part, from line index from on.
    std::optional<std::size_t> BoxLine(const std::string& part, std::size_t from = 0) const;
    /// The line index of the first {"event": name} line from line index from on.
    std::optional<std::size_t> EventLine(const std::string& name, std::size_t from = 0) const;
    /// The titles the main window took, in order.
    std::vector<std::string> Titles() const;
    /// How many {"window": caption} lines have exactly that caption.
    std::size_t WindowsShown(const std::string& caption) const;
    /// The number of lines written so far.
    std::size_t Size() const { return Lines().size(); }

  private:
    std::string path_;
};

}  // namespace pellora::test
