/*
 * Builds the text and total shown after 적용 from the table as it stands on disk. The per-file count
 * is passed in, so the caller decides how a missing file is reported. Counts are capped at
 * INT_MAX, per file and for the total.
 */
#include "client/rejects/reject_summary.h"

#include <climits>
#include <optional>

#include "client/shell/reject_list_counter.h"
#include "platform/cp949.h"

namespace pellora {
namespace {

std::string CountLine(const std::string& utf8Name, long long count) {
    return "[" + utf8Name + "] - [" + std::to_string(count) + "] 개";
}

}  // namespace

std::string RejectSummaryCaption() { return "수신거부 등록"; }

std::string RejectSummaryMissingText(const std::string& path) {
    return cp949::ToUtf8(path) + "\n" + "화일이 존재하지 않습니다.";
}

int CountRejectFile(const std::string& path,
                    const std::function<void(const std::string& path)>& report) {
    const std::optional<long long> words = CountRejectWords(path);
    if (!words) {
        if (report) report(path);
        return 0;
    }
    // A word count above INT_MAX is capped instead of wrapping.
    return *words > INT_MAX ? INT_MAX : static_cast<int>(*words);
}

RejectSummary BuildRejectSummary(const std::string& tablePath,
                                 const std::function<int(const std::string& path)>& countFile) {
    RejectSummary summary;
    long long total = 0;
    for (const RejectList& list : ReadRejectTable(tablePath)) {
        if (!list.Active()) continue;
        // Without countFile each active list counts 0 but still gets its line.
        const int count = countFile ? countFile(list.path) : 0;
        summary.text += CountLine(cp949::ToUtf8(list.name), count) + "\n";
        total += count;
    }
    // The sum is kept in long long, so fifty counts near INT_MAX cannot overflow before the cap.
    summary.total = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    summary.text += "\n--------------------\n" + CountLine("Total", summary.total);
    return summary;
}

}  // namespace pellora
