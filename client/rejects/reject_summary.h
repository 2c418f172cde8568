#pragma once
// The summary shown after 적용: the entries of every active reject list and their total.

#include <functional>
#include <string>

namespace pellora {

/// The summary box's text and the total it ends with.
struct RejectSummary {
    std::string text;  ///< display text (UTF-8)
    int total = 0;     ///< sum over the active lists
};

/// Caption of the summary box (UTF-8).
std::string RejectSummaryCaption();

/// The dialog's text for a list file that cannot be opened ("%s\n%s"), as display text.
std::string RejectSummaryMissingText(const std::string& path);

/// Counts one list file (path in CP949): its number of words; a file that cannot be opened is
/// passed to report (when set) and counts 0.
int CountRejectFile(const std::string& path,
                    const std::function<void(const std::string& path)>& report);

/// Reads the table at tablePath again by the readers' rule and, for each active list from slot
/// 50 down to 1, counts it with countFile and appends "[name] - [count] 개\n"; then
/// "\n--------------------\n[Total] - [sum] 개".
RejectSummary BuildRejectSummary(const std::string& tablePath,
                                 const std::function<int(const std::string& path)>& countFile);

}  // namespace pellora
