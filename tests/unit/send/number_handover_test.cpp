// The hand-over text: the address book's records and the typed numbers' lines.

#include "client/recipients/number_handover.h"

#include <gtest/gtest.h>

#include "tests/support/send/import_fixtures.h"

namespace pellora {
namespace {

using test::Cp;

// Splits the text into records and then each record into at most two fields. SplitFields fills the
// two-slot array and returns how many slots it filled, from 0 to 2.
std::vector<std::vector<std::string>> Records(std::string_view text) {
    std::vector<std::vector<std::string>> out;
    for (const CTextLineItem& record : NumberHandover::SplitRecords(text)) {
        std::string_view fields[2];
        const int count = NumberHandover::SplitFields(record.m_szText, fields);
        out.emplace_back(fields, fields + count);
    }
    return out;
}

TEST(NumberHandover, AddressBookRecordsAndFields) {
    using R = std::vector<std::vector<std::string>>;
    // This name runs past the 1023-byte limit at which a record is cut.
    const std::string longName(1100, 'n');
    const struct {
        const char* name;
        std::string text;
        R records;
    } cases[] = {
        {"two entries",
         Cp("홍길동") + "\x04"
                        "01011112222\x02"
                        "kim\x04"
                        "011\x02",
         R{{Cp("홍길동"), "01011112222"}, {"kim", "011"}}},
        {"empty name: the phone goes first",
         "\x04"
         "01011112222\x02",
         R{{"01011112222"}}},
        {"runs of separators count as one",
         "\x02\x02"
         "a\x04\x04\x04"
         "b\x02\x02\x02",
         R{{"a", "b"}}},
        {"last record without 0x02",
         "a\x04"
         "1\x02"
         "b\x04"
         "2",
         R{{"a", "1"}, {"b", "2"}}},
        {"further fields dropped",
         "a\x04"
         "1\x04"
         "memo\x02",
         R{{"a", "1"}}},
        {"record of separators only",
         "\x04\x04\x02"
         "b\x04"
         "2\x02",
         R{{}, {"b", "2"}}},
        {"nothing", "", R{}},
        {"separators only", "\x02\x02\x02", R{}},
        {"a NUL loses nothing after it",
         std::string("a\0b\x04"
                     "1\x02"
                     "c\x04"
                     "2\x02",
                     10),
         R{{"ab", "1"}, {"c", "2"}}},
        {"other control bytes stay",
         "a\r\nb\x04"
         "0\x01"
         "1\x02",
         R{{"a\r\nb",
            "0\x01"
            "1"}}},
        {"a record is cut at 1023 bytes",
         longName + "\x04"
                    "010\x02"
                    "x\x04"
                    "1\x02",
         R{{std::string(1023, 'n')}, {"x", "1"}}},
    };
    // Records are separated by 0x02 and fields by 0x04. For example, an empty name makes the
    // number the first field, and a NUL is dropped, joining a and b into ab.
    for (const auto& c : cases) EXPECT_EQ(Records(c.text), c.records) << c.name;
}

// Lines split at CR, LF or CRLF. Empty lines are dropped and the rest are kept untrimmed, as views
// into the text.
TEST(NumberHandover, TypedLines) {
    using L = std::vector<std::string_view>;
    const struct {
        const char* name;
        std::string text;
        L lines;
    } cases[] = {
        {"two numbers", "010\r\n011", L{"010", "011"}},
        {"empty line between", "010\r\n\r\n011\r\n", L{"010", "011"}},
        {"bare LF and CR", "010\n011\r012", L{"010", "011", "012"}},
        {"not trimmed", " 010 \r\n", L{" 010 "}},
        {"breaks only", "\r\n\r\n", L{}},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberHandover::SplitLines(c.text), c.lines) << c.name;
}

// Two records give two data rows under the number column and two data columns. The sheet name and
// delimiter left from an earlier import are cleared, and the view is reset and shown exactly once.
TEST(NumberHandover, AddressBookLayout) {
    test::FakeView view;
    view.form.m_strSheetName = "old";
    view.form.m_strDelimiter = ",";
    NumberHandover::ImportAddressBook(view.target, Cp("홍길동") +
                                                       "\x04"
                                                       "01011112222\x02"
                                                       "\x04"
                                                       "0103\x02");
    GridModel& g = view.grid;
    ASSERT_EQ(g.RowCount(), 3);
    ASSERT_EQ(g.ColumnCount(), 3);
    EXPECT_EQ(view.Cell(0, 0), " 번 호 ");
    EXPECT_EQ(view.Cell(0, 1), "1 열");
    EXPECT_EQ(view.Cell(0, 2), "2 열");
    EXPECT_EQ(view.Cell(1, 1), "홍길동");
    EXPECT_EQ(view.Cell(1, 2), "01011112222");
    EXPECT_EQ(view.Cell(2, 0), "2");
    // The second record has an empty name, so its number moves into column 1 and column 2 stays
    // empty.
    EXPECT_EQ(view.Cell(2, 1), "0103") << "an empty name puts the phone in column 1";
    EXPECT_EQ(view.Cell(2, 2), "");
    EXPECT_EQ(view.form.m_comboCombine1.items,
              (std::vector<std::string>{Cp("열선택"), Cp("1 열"), Cp("2 열")}));
    // The send range ends at the last data row, 2.
    EXPECT_EQ(view.form.m_strSendTo, "2");
    EXPECT_EQ(view.form.m_strSheetName, "");
    EXPECT_EQ(view.form.m_strDelimiter, "");
    EXPECT_EQ(view.resets, 1);
    EXPECT_EQ(view.shows, 1);
}

// Empty text is refused with an error box and a false result. The mark set beforehand must still
// hold afterwards.
TEST(NumberHandover, TypedNumbersLayoutAndEmptyText) {
    test::FakeView view;
    view.Mark();
    EXPECT_FALSE(NumberHandover::ImportTypedNumbers(view.target, ""));
    EXPECT_EQ(view.BoxTexts(), std::vector<std::string>{"전화번호 데이터가 없습니다."});
    EXPECT_EQ(view.boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_TRUE(view.Marked());

    // Three lines with an empty one between them give two data rows, under the typed-number header
    // with column 1 at width 100.
    EXPECT_TRUE(NumberHandover::ImportTypedNumbers(view.target, "01011112222\r\n\r\n01033334444"));
    ASSERT_EQ(view.grid.RowCount(), 3);
    EXPECT_EQ(view.grid.ColumnCount(), 2);
    EXPECT_EQ(view.Cell(0, 1), " 전화번호 ");
    EXPECT_EQ(view.grid.ColumnWidth(1), 100);
    EXPECT_EQ(view.Cell(2, 1), "01033334444");
    EXPECT_EQ(view.form.m_comboReceiverCol.items,
              (std::vector<std::string>{Cp("수신번호열 선택"), Cp("1 열")}));
    EXPECT_EQ(view.form.m_strSendFrom, "1");
    EXPECT_EQ(view.form.m_strSendTo, "2");
}

}  // namespace
}  // namespace pellora
