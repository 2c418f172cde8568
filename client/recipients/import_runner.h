#pragma once
// Running the slow part of an import (reading a file, parsing a workbook) and then its next step.

#include <functional>

namespace pellora {

/// What the slow part of an import reports while it runs.
class ImportProgress {
  public:
    virtual ~ImportProgress() = default;

    /// Reports the part done (0 to 1); false when the work should stop at once (its result is
    /// not wanted any more).
    virtual bool Report(double fraction) = 0;
};

/// Runs the slow part of an import, then the step that uses its result.
class ImportRunner {
  public:
    /// The slow part: it touches only data no one else uses until it is done (it may run on
    /// another thread).
    using Work = std::function<void(ImportProgress&)>;

    virtual ~ImportRunner() = default;

    /// Runs work, then done on the caller's thread with work's data ready. done is never run
    /// when the runner is destroyed first. expectedSeconds (0: unknown) is how long the work
    /// probably takes, for work that reports no progress of its own.
    virtual void Run(Work work, std::function<void()> done, double expectedSeconds = 0) = 0;
};

/// Runs the work at once on the calling thread, then done.
class InlineImportRunner final : public ImportRunner {
  public:
    void Run(Work work, std::function<void()> done, double expectedSeconds = 0) override;
};

}  // namespace pellora
