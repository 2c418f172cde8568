// Duplicate and reject removal: the compact-key order against the order by texts and against
// the rule itself, on shuffled numbers with duplicates, prefixes and reject lists; the order
// worked out in steps against the order at once.
#include "client/sending/send_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "client/sending/send_order_steps.h"

namespace pellora {
namespace {

// The rule, one record at a time in grid order.
SendOrder ByRule(const std::vector<RecipientRecord>& records, bool dedupe,
                 const std::vector<std::string>* rejects) {
    SendOrder out;
    std::set<std::string> seen;
    // A null list and an empty list both reject nothing.
    const std::set<std::string> listed =
        rejects ? std::set<std::string>(rejects->begin(), rejects->end()) : std::set<std::string>{};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& phone = records[i].m_strPhone;
        // The seen check runs before the reject check. So a repeat of a listed number counts as a
        // duplicate, not a rejection. With dedupe off, every listed row counts as rejected.
        if (dedupe && !seen.insert(phone).second) {
            ++out.duplicates;
        } else if (listed.count(phone)) {
            ++out.rejected;
        } else {
            // Positions are 0-based indexes into records, not m_nSeq.
            out.positions.push_back(static_cast<std::uint32_t>(i));
        }
    }
    return out;
}

void ExpectSame(const SendOrder& got, const SendOrder& want) {
    EXPECT_EQ(got.duplicates, want.duplicates);
    EXPECT_EQ(got.rejected, want.rejected);
    // The size is asserted first, so a length mismatch returns from the helper before the vectors
    // are compared whole.
    ASSERT_EQ(got.positions.size(), want.positions.size());
    EXPECT_TRUE(got.positions == want.positions);
}

// Describes one kind of generated input: a trace name, the bytes to draw from, an inclusive length
// range and the number of rows.
struct Numbers {
    const char* name;
    std::string alphabet;  // bytes the numbers are made of
    std::size_t shortest, longest;
    int count;
};

// Shuffled numbers, a tenth of them repeated, with prefixes of one another.
std::vector<RecipientRecord> Make(const Numbers& kind, std::mt19937& random) {
    std::vector<RecipientRecord> records;
    std::uniform_int_distribution<std::size_t> length(kind.shortest, kind.longest);
    // The alphabet must not be empty, or this upper bound wraps around.
    std::uniform_int_distribution<std::size_t> byte(0, kind.alphabet.size() - 1);
    for (int i = 0; i < kind.count; ++i) {
        RecipientRecord r;
        r.m_nSeq = i + 1;
        // The i > 0 check keeps random() % records.size() off an empty vector. The two branches
        // draw separately, so about one row in ten repeats an earlier number. About one in twenty
        // of the rest is an earlier number cut by one byte.
        if (i > 0 && random() % 10 == 0) {
            r.m_strPhone = records[random() % records.size()].m_strPhone;
        } else if (i > 0 && random() % 20 == 0) {
            const std::string& other = records[random() % records.size()].m_strPhone;
            // std::max keeps the cut at least shortest bytes long. A number already that short is
            // copied whole and so becomes one more duplicate.
            r.m_strPhone = other.substr(0, std::max(kind.shortest, other.size() - 1));
        } else {
            const std::size_t n = length(random);
            for (std::size_t k = 0; k < n; ++k) r.m_strPhone += kind.alphabet[byte(random)];
        }
        records.push_back(std::move(r));
    }
    return records;
}

// Listed numbers: some of the recipients' (some twice), some with bytes or lengths no
// recipient has, and a prefix of a recipient's number.
std::vector<std::string> Rejects(const std::vector<RecipientRecord>& records,
                                 std::mt19937& random) {
    std::vector<std::string> listed;
    // Using <= yields at least one pick, even for a single record (1 / 7 = 0, so one pick). 3000
    // records give 429 picks.
    for (std::size_t i = 0; i <= records.size() / 7; ++i) {
        listed.push_back(records[random() % records.size()].m_strPhone);
    }
    // Repeats the first listed number, so the list itself holds duplicates.
    listed.push_back(listed.front());
    // Byte 0x01 is in no alphabet here, since every alphabet is digits or starts at 0x20.
    listed.push_back("01012345678\x01");
    listed.push_back(std::string(40, '9'));
    // This is the last record's number with its last byte cut. It needs at least one record, which
    // the callers ensure.
    listed.push_back(records.back().m_strPhone.substr(0, records.back().m_strPhone.size() - 1));
    listed.push_back("");
    return listed;
}

TEST(SendOrder, CompactKeysGiveTheOrderAndCountsOfTheTextsAndOfTheRule) {
    // This gives 224 bytes, from 0x20 to 0xFF.
    std::string high;  // CP949 lead and trail bytes and every other byte from 0x20 on
    for (int b = 0x20; b <= 0xFF; ++b) high += static_cast<char>(b);
    const Numbers kinds[] = {
        {"digits, one 64-bit key", "0123456789", 10, 11, 3000},
        {"digits with dashes and blanks", "0123456789- ", 8, 15, 3000},
        {"letters too, a 128-bit key", "0123456789-+ ()#*abcdefghij", 8, 15, 3000},
        {"any byte: keys of texts", high, 8, 15, 3000},
        {"long texts", "0123456789", 14, 40, 500},
        {"one number", "0123456789", 11, 11, 1},
    };
    // The fixed seed makes runs repeatable. All kinds share one generator, so changing one kind
    // changes the numbers of every kind after it.
    std::mt19937 random(20240501);
    for (const Numbers& kind : kinds) {
        const std::vector<RecipientRecord> records = Make(kind, random);
        const std::vector<std::string> listed = Rejects(records, random);
        const std::vector<std::string> none;
        for (const bool dedupe : {true, false}) {
            for (const std::vector<std::string>* rejects :
                 {&listed, &none, static_cast<decltype(&none)>(nullptr)}) {
                SCOPED_TRACE(std::string(kind.name) + (dedupe ? ", 중복제거" : "") +
                             (rejects == &listed ? ", 수신거부"
                              : rejects          ? ", empty lists"
                                                 : ""));
                // The compact-key result must match both the order by texts and the
                // record-by-record rule, for every kind, dedupe setting and list.
                const SendOrder fast = OrderRecipients(records, dedupe, rejects);
                ExpectSame(fast, OrderRecipientsByText(records, dedupe, rejects));
                ExpectSame(fast, ByRule(records, dedupe, rejects));
            }
        }
    }
}

TEST(SendOrder, ShorterNumbersAndByteOrderDecideWhichRowStays) {
    // Equal numbers keep their first row; a number that starts another is a different number.
    std::vector<RecipientRecord> records;
    // Rows 0–5 trace as follows. Row 2 repeats row 0, and row 5 repeats row 1. Row 3 differs from
    // row 1 only by a trailing blank. Row 4 starts with two non-ASCII bytes.
    for (const char* phone : {"01012345678", "0101234567", "01012345678", "0101234567 ",
                              "\xb0\xa1"
                              "12345678",
                              "0101234567"}) {
        RecipientRecord r;
        r.m_nSeq = static_cast<int>(records.size()) + 1;
        r.m_strPhone = phone;
        records.push_back(r);
    }
    // Row 3 is listed and is rejected. "010123456" is a prefix of row 1 but rejects nothing. That
    // leaves rows 0, 1 and 4, with 2 duplicates (rows 2 and 5) and 1 rejection.
    const std::vector<std::string> listed = {"0101234567 ", "010123456"};
    const SendOrder order = OrderRecipients(records, true, &listed);
    EXPECT_EQ(order.positions, (std::vector<std::uint32_t>{0, 1, 4}));
    EXPECT_EQ(order.duplicates, 2);
    EXPECT_EQ(order.rejected, 1);
    // No records give no positions, even with a list.
    EXPECT_TRUE(OrderRecipients({}, true, &listed).positions.empty());
}

std::vector<RecipientRecord> Records(const std::vector<std::string>& phones) {
    std::vector<RecipientRecord> records;
    for (const std::string& phone : phones) {
        RecipientRecord r;
        // m_nSeq counts from 1, while positions count from 0.
        r.m_nSeq = static_cast<int>(records.size()) + 1;
        r.m_strPhone = phone;
        records.push_back(r);
    }
    return records;
}

TEST(SendOrder, StepsOfAnySizeGiveTheOrderAndCountsOfTheOrderAtOnce) {
    std::string high;  // bytes no compact key takes
    for (int b = 0x20; b <= 0xFF; ++b) high += static_cast<char>(b);
    std::mt19937 random(20240502);
    const struct {
        const char* name;
        std::vector<RecipientRecord> records;
    } inputs[] = {
        {"empty", {}},
        {"one row", Records({"01012345678"})},
        {"one row listed", Records({"0101234567"})},
        {"equal numbers", Records({"01011112222", "01011112222", "01011112222"})},
        // Each repeat ties with a row before it; the first in grid order stays.
        {"ties and prefixes", Records({"0102", "0101", "0102", "010", "0101", "01012345678", "010",
                                       "0102", "01012345678", "0101234567"})},
        {"digits", Make({"", "0123456789", 10, 11, 700}, random)},
        {"dashes, a 128-bit key", Make({"", "0123456789- ", 8, 15, 700}, random)},
        {"texts", Make({"", high, 8, 15, 700}, random)},
    };
    for (const auto& input : inputs) {
        // These fixed entries reject the "one row listed" row and the "010" rows in "ties and
        // prefixes". They also list "01011112222" twice, which hits the "equal numbers" rows.
        // Generated rejects are added only when there are records, because Rejects reads
        // records.back().
        std::vector<std::string> listed = {"0101234567", "010", "01011112222", "01011112222"};
        if (!input.records.empty()) {
            const std::vector<std::string> more = Rejects(input.records, random);
            listed.insert(listed.end(), more.begin(), more.end());
        }
        for (const bool dedupe : {true, false}) {
            for (const std::vector<std::string>* rejects :
                 {&listed, static_cast<decltype(&listed)>(nullptr)}) {
                const SendOrder once = OrderRecipients(input.records, dedupe, rejects);
                ExpectSame(once, ByRule(input.records, dedupe, rejects));
                // Runs of two merge most; steps of one item end inside every phase and merge.
                for (const bool byText : {false, true}) {
                    for (const std::size_t run : {std::size_t{2}, std::size_t{5}}) {
                        for (const std::size_t work : {std::size_t{1}, std::size_t{7}}) {
                            SCOPED_TRACE(std::string(input.name) + (dedupe ? ", 중복제거" : "") +
                                         (rejects ? ", 수신거부" : "") +
                                         (byText ? ", by text" : "") + ", runs of " +
                                         std::to_string(run) + ", steps of " +
                                         std::to_string(work));
                            // Every mix of byText, a run length of 2 or 5 and a step size of 1 or
                            // 7 must end with the same positions and counts as the one-call order.
                            SendOrderSteps steps(input.records, dedupe, rejects, byText, run);
                            std::size_t count = 0;
                            while (!steps.Step(work)) ASSERT_LT(++count, 1'000'000u);
                            EXPECT_TRUE(steps.Done());
                            ExpectSame(steps.Take(), once);
                            // With one item per step, finishing must take more unfinished calls
                            // than there are records.
                            if (work == 1 && input.records.size() > 1) {
                                EXPECT_GT(count, input.records.size());
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(SendOrder, AStepByTimeDoesOnePieceAtLeast) {
    std::mt19937 random(3);
    const std::vector<RecipientRecord> records =
        Make({"", "0123456789", 10, 11, 3 * static_cast<int>(SendOrderSteps::kPiece)}, random);
    SendOrderSteps steps(records, true, nullptr);
    int count = 0;
    // A time already past: each step still moves on, so the steps end.
    while (!steps.StepUntil(std::chrono::steady_clock::now())) ASSERT_LT(++count, 100000);
    // A count above zero means a passed deadline does not make one call run to the end.
    EXPECT_GT(count, 0);
    ExpectSame(steps.Take(), OrderRecipients(records, true, nullptr));
}

}  // namespace
}  // namespace pellora
