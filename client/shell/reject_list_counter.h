#pragma once
// The reject-list table msg/KESTRIN.ini as its readers see it, and the count of listed numbers.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pellora {

/// One registered reject list of the table.
struct RejectList {
    int slot = 0;       ///< 1..50
    std::string state;  ///< field 1; "TRUE" means active
    std::string name;   ///< field 2: the list's file name (CP949)
    std::string path;   ///< field 3: the list's full path (CP949)
    /// Active exactly when the state is "TRUE".
    bool Active() const { return state == "TRUE"; }
};

/// Number of slots of the table.
inline constexpr int kRejectSlots = 50;
/// Longest value a reader keeps, in bytes.
inline constexpr std::size_t kRejectValueMax = 511;

/// Key of slot n: "Reject_0" and n in two digits.
std::string RejectSlotKey(int slot);

/// Path of the table under the working directory.
std::string RejectTablePath(const std::string& workDir);

/// One slot's value by the readers' rule: split at ",", empty fields skipped; fewer than three
/// fields is no list.
std::optional<RejectList> ParseRejectValue(int slot, const std::string& value);

/// Every list of the table, slot 50 first down to slot 1 (missing file: none).
std::vector<RejectList> ReadRejectTable(const std::string& tablePath);

/// Number of whitespace-separated words of the file at path (a leading UTF-8 byte-order mark is
/// skipped); nullopt when it cannot be read or is not a plain file (a pipe, a device, a folder).
/// The path is CP949 bytes.
std::optional<long long> CountRejectWords(const std::string& path);

/// Sums the words of every active list of a table.
class RejectListCounter {
  public:
    /// Called once per active list whose file cannot be opened, with its path (CP949).
    using MissingFileReport = std::function<void(const std::string& path)>;

    /// Counts with the given report for missing files.
    explicit RejectListCounter(MissingFileReport report) : m_report(std::move(report)) {}

    /// The total over the active lists of the table at tablePath, slot 50 down to 1; a list
    /// that cannot be opened is reported and counts 0.
    int Count(const std::string& tablePath) const;

  private:
    MissingFileReport m_report;
};

/// The main frame's text for a list file that cannot be opened ("%s\n%s"), as display text.
std::string RejectFileMissingText(const std::string& path);

}  // namespace pellora
