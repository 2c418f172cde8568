#pragma once
// Small seams between the plain logic and the windows: file chooser, title, clock.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_filter.h"
#include "platform/owner_window.h"

namespace pellora {

/// What an open-file dialog asks for. Texts are UTF-8.
struct FileOpenRequest {
    std::string title;   ///< the dialog's title
    std::string filter;  ///< file types in the "description|*.ext;*.ext2|..." form
    /// How the filter's patterns match names: in any case unless the check of the chosen
    /// name tells case.
    PatternCase patternCase = PatternCase::Blind;
    std::string startName;  ///< the file name the dialog shows first; may be empty
    bool multiple = false;  ///< whether more than one file may be chosen
    /// The folder the dialog opens in; FileChooser::Open fills it in.
    std::string startFolder;
    OwnerWindow window;  ///< window that owns the dialog; none for a free dialog
};

/// Asks the user for existing files to open. Every chooser starts in the folder the user last
/// chose a file from, the first time in the current folder.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    /// Asks as request says, in the last folder chosen from, and remembers the folder of the
    /// first file chosen. The chosen paths in the dialog's order, or nullopt when the user
    /// cancelled.
    std::optional<std::vector<std::string>> Open(FileOpenRequest request);
    /// One file: the chosen path (empty when the dialog gave none), or nullopt when the user
    /// cancelled. patternCase: how the filter's patterns match names.
    std::optional<std::string> ChooseOpen(const std::string& title, const std::string& filter,
                                          OwnerWindow window,
                                          PatternCase patternCase = PatternCase::Blind);

  protected:
    /// Shows the dialog for request, whose startFolder is filled in; the chosen paths, or
    /// nullopt when the user cancelled.
    virtual std::optional<std::vector<std::string>> Show(const FileOpenRequest& request) = 0;
};

/// Receives a window title (UTF-8).
class TitleSink {
  public:
    virtual ~TitleSink() = default;
    /// Sets the title.
    virtual void SetTitle(const std::string& title) = 0;
};

/// The time of day, replaceable in tests.
class Clock {
  public:
    virtual ~Clock() = default;
    /// The current time.
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

/// The system's clock.
class SystemClock : public Clock {
  public:
    std::chrono::system_clock::time_point Now() const override {
        return std::chrono::system_clock::now();
    }
};

}  // namespace pellora
