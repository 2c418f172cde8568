/*
 * Checks the text summary of the reject lists. BuildRejectSummary reads the table at
 * RejectTablePath and walks the active lists from slot 50 down. For each it calls a counting
 * callback, then joins one line per list and a total after a dashed rule. The callback decides how
 * counting and missing-file reporting are done, so the tests pass either CountRejectFile or a
 * stub. Also checked: the total's clamp at the largest int, and the fixed texts of the
 * missing-file line and the caption.
 */
#include "client/rejects/reject_summary.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/shell/reject_list_counter.h"
#include "platform/cp949.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

TEST(RejectSummary, ActiveListsFromSlot50DownThenTheTotal) {
    test::TempFolder dir;
    dir.Write("a.txt", "1 2\r\n3\r\n");
    dir.Write("b.txt",
              "\xEF\xBB\xBF"
              "4\t5");
    dir.Write("off.txt", "6 7 8");
    std::string ini = "[Reject]\r\n";
    // The list name is written in CP949, but the expected summary line holds it as a UTF-8
    // literal.
    ini += "Reject_001=TRUE," + cp949::FromUtf8("가.txt") + "," + (dir / "a.txt") + "\r\n";
    ini += "Reject_002=FALSE,off.txt," + (dir / "off.txt") + "\r\n";
    // A missing file still gets a line with count 0, and its path goes to the missing callback.
    ini += "Reject_003=TRUE,gone.txt," + (dir / "gone.txt") + "\r\n";
    // Only two fields, so no path: this slot gets no line at all.
    ini += "Reject_004=TRUE,b.txt\r\n";
    ini += "Reject_020=TRUE,b.txt," + (dir / "b.txt") + "\r\n";
    dir.Write("msg/KESTRIN.ini", ini);

    std::vector<std::string> missing;
    // Slot 20 comes first, then 3, then 1. b.txt skips its byte-order mark and splits on the tab
    // (2 words), and a.txt gives 3, so the total is 2 + 0 + 3 = 5.
    const RejectSummary summary =
        BuildRejectSummary(RejectTablePath(dir.path()), [&](const std::string& path) {
            return CountRejectFile(path, [&](const std::string& p) { missing.push_back(p); });
        });
    EXPECT_EQ(summary.text,
              "[b.txt] - [2] 개\n"
              "[gone.txt] - [0] 개\n"
              "[가.txt] - [3] 개\n"
              "\n--------------------\n[Total] - [5] 개");
    EXPECT_EQ(summary.total, 5);
    EXPECT_EQ(missing, std::vector<std::string>{dir / "gone.txt"});
    EXPECT_EQ(RejectSummaryMissingText("/p/x.txt"), "/p/x.txt\n화일이 존재하지 않습니다.");
    EXPECT_EQ(RejectSummaryCaption(), "수신거부 등록");
}

TEST(RejectSummary, NoListsGiveOnlyTheTotal) {
    test::TempFolder dir;
    // Counts the callback's calls. With no table it must never be called.
    int calls = 0;
    const RejectSummary summary =
        BuildRejectSummary(RejectTablePath(dir.path()), [&](const std::string&) {
            ++calls;
            return 0;
        });
    EXPECT_EQ(summary.text, "\n--------------------\n[Total] - [0] 개");
    EXPECT_EQ(summary.total, 0);
    EXPECT_EQ(calls, 0);
}

TEST(RejectSummary, TotalStopsAtTheLargestInt) {
    test::TempFolder dir;
    // The paths /a and /b are never opened, because the stub answers without reading.
    dir.Write("msg/KESTRIN.ini", "[Reject]\r\nReject_001=TRUE,a,/a\r\nReject_002=TRUE,b,/b\r\n");
    const RejectSummary summary = BuildRejectSummary(RejectTablePath(dir.path()),
                                                     [](const std::string&) { return 2000000000; });
    EXPECT_EQ(summary.total, 2147483647);
}

}  // namespace
}  // namespace pellora
