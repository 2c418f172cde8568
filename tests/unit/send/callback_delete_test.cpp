// The callback dialog's delete loop with scripted answers.
#include "client/account/callback_delete.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_message_box_service.h"

namespace pellora {
namespace {

// A list row: its callback number and whether its box is ticked.
struct Row {
    std::string number;
    bool ticked;
};

// A CallbackRows backed by a vector, so the test can read back which rows RunCallbackDelete
// removed by index.
class VectorRows : public CallbackRows {
  public:
    explicit VectorRows(std::vector<Row> rows) : rows(std::move(rows)) {}
    int Count() const override { return static_cast<int>(rows.size()); }
    bool IsTicked(int i) const override { return rows[i].ticked; }
    std::string Number(int i) const override { return rows[i].number; }
    // Erasing shifts later rows down by one. The adjacent ticked rows B and C in the first case
    // check that the loop does not skip C once B is gone.
    void Remove(int i) override { rows.erase(rows.begin() + i); }
    std::vector<std::string> Numbers() const {
        std::vector<std::string> out;
        for (const Row& r : rows) out.push_back(r.number);
        return out;
    }
    std::vector<Row> rows;
};

// asked lists the numbers whose Yes/No question was shown, requested lists those passed to the
// delete request, left lists the rows that remain, and lastBox is the final box's text.
struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<BoxResult> answers;
    // Compared with the count of requests made so far; that count starts at 1, so 0 never matches.
    int failAt;  // the n-th request (from 1) fails; 0 none
    CallbackDeleteOutcome outcome;
    std::vector<std::string> asked;
    std::vector<std::string> requested;
    std::vector<std::string> left;
    std::string lastBox;
};

TEST(CallbackDeleteTest, AsksAboutTickedRowsAndDeletesConfirmedOnes) {
    const auto Y = BoxResult::Yes;
    const auto N = BoxResult::No;
    // In the failing case A is deleted, B's request fails so B stays, and C is never asked even
    // though a Yes was queued for it.
    const Case cases[] = {
        {"two adjacent ticked rows, Yes twice",
         {{"A", false}, {"B", true}, {"C", true}, {"D", false}},
         {Y, Y},
         0,
         CallbackDeleteOutcome::Deleted,
         {"B", "C"},
         {"B", "C"},
         {"A", "D"},
         "삭제 되었습니다.!"},
        {"No to every question",
         {{"A", true}, {"B", true}},
         {N, N},
         0,
         CallbackDeleteOutcome::None,
         {"A", "B"},
         {},
         {"A", "B"},
         "삭제할 데이터가 없습니다!"},
        {"No then Yes",
         {{"A", true}, {"B", true}},
         {N, Y},
         0,
         CallbackDeleteOutcome::Deleted,
         {"A", "B"},
         {"B"},
         {"A"},
         "삭제 되었습니다.!"},
        {"empty list",
         {},
         {},
         0,
         CallbackDeleteOutcome::None,
         {},
         {},
         {},
         "삭제할 데이터가 없습니다!"},
        {"nothing ticked",
         {{"A", false}},
         {},
         0,
         CallbackDeleteOutcome::None,
         {},
         {},
         {"A"},
         "삭제할 데이터가 없습니다!"},
        {"the second request fails: stop, later ticked rows stay",
         {{"A", true}, {"B", true}, {"C", true}},
         {Y, Y, Y},
         2,
         CallbackDeleteOutcome::Failed,
         {"A", "B"},
         {"A", "B"},
         {"B", "C"},
         "서버와의 통신이 원활하지 않습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VectorRows rows(c.rows);
        RecordingMessageBoxService boxes;
        // Queues the answers the Yes/No boxes will return, in order.
        for (BoxResult a : c.answers) boxes.Answer(a);
        std::vector<std::string> requested;
        // The owner given here must reach every box shown.
        BoxRequest owner;
        owner.owner = "dialog";
        const CallbackDeleteOutcome outcome =
            RunCallbackDelete(rows, boxes, owner, [&](const std::string& number) {
                requested.push_back(number);
                return static_cast<int>(requested.size()) != c.failAt;
            });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(requested, c.requested);
        EXPECT_EQ(rows.Numbers(), c.left);
        std::vector<std::string> asked;
        // Every box shares the caption and owner; only Yes/No boxes are questions, so the others
        // are skipped.
        for (const BoxRequest& box : boxes.Boxes()) {
            EXPECT_EQ(box.caption, "알림");
            EXPECT_EQ(box.owner, "dialog");
            if (box.buttons == BoxButtons::YesNo) {
                EXPECT_EQ(box.icon, BoxIcon::Error);
                // Recovers the number by cutting off the fixed question suffix. The next line
                // checks the text really ends with that suffix, so the cut removed nothing else.
                asked.push_back(box.text.substr(
                    0, box.text.size() - std::string("을 삭제 하시겠습니까?").size()));
                EXPECT_EQ(box.text, asked.back() + "을 삭제 하시겠습니까?");
            }
        }
        EXPECT_EQ(asked, c.asked);
        // Every case ends with one result box, even the empty list.
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_EQ(boxes.Boxes().back().text, c.lastBox);
        // The result box has no icon only after a deletion; None and Failed end with the Error
        // icon.
        EXPECT_EQ(boxes.Boxes().back().icon,
                  c.outcome == CallbackDeleteOutcome::Deleted ? BoxIcon::None : BoxIcon::Error);
    }
}

}  // namespace
}  // namespace pellora
