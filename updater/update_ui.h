#pragma once
// What the update sequence asks of its window.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/owner_window.h"

namespace pellora::updater {

/// The window side of the update sequence. Every call but PostProgress comes from the UI thread.
class UpdateUi {
  public:
    virtual ~UpdateUi() = default;

    /// Shows the status line (UTF-8).
    virtual void SetStatus(const std::string& text) = 0;
    /// Sets the progress range to 0 .. maximum and the position to 0; 0 (no size announced)
    /// makes the bar show activity only.
    virtual void ResetProgress(int maximum) = 0;
    /// Moves the progress to the bytes received (clamped to the range); callable from any thread.
    virtual void PostProgress(std::uint64_t received) = 0;
    /// Arms the one-shot timer id to fire after milliseconds.
    virtual void ArmTimer(int id, int milliseconds) = 0;
    /// Stops the timer id when armed.
    virtual void KillTimer(int id) = 0;
    /// Runs work off the UI thread, then done on the UI thread.
    virtual void RunInBackground(std::function<void()> work, std::function<void()> done) = 0;
    /// Window that owns the view's boxes.
    virtual OwnerWindow BoxOwner() = 0;
    /// Starts the installed client with "/u"; the result is not reported.
    virtual void StartClient() = 0;
    /// Ends the program (closes the window).
    virtual void Quit() = 0;
};

}  // namespace pellora::updater
