#pragma once
// Small seams between the plain logic and the windows: file chooser, title, clock.

#include <chrono>
#include <optional>
#include <string>

namespace pellora {

/// Asks the user for a file to open.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    /// The chosen path (UTF-8), or nullopt when the user cancelled. filter is in the toolkit's
    /// "description|*.ext;*.ext2|..." form.
    virtual std::optional<std::string> ChooseOpen(const std::string& title,
                                                  const std::string& filter, void* window) = 0;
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
