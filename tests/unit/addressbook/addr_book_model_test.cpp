// The address book's rows: group selection, sorting, ticks, the hand-over text and the JSON of
// the ticked rows.
#include "client/addressbook/addr_book_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/addressbook/addr_json.h"

namespace pellora {
namespace {

// Two groups and five entries, one of them in a group "none" that no group record names. The
// entries of group "a" are in cache order Kim, Lee, Ahn, with distinct dates and numbers, so each
// sort below gives a different order.
AddrBook SampleBook() {
    AddrBook book;
    book.m_listGroups = {AddrGroupRecord::Make("1", "a"), AddrGroupRecord::Make("2", "b")};
    book.m_listEntries = {
        AddrEntryRecord::Make("11", "a", "2024-03-01", "0103", "Kim", "m1"),
        AddrEntryRecord::Make("12", "b", "2024-01-01", "0109", "Zed", ""),
        AddrEntryRecord::Make("13", "a", "2024-01-01", "0101", "Lee", "m3"),
        AddrEntryRecord::Make("14", "a", "2024-02-01", "0102", "Ahn", ""),
        AddrEntryRecord::Make("15", "none", "2024-02-01", "0100", "Orphan", ""),
    };
    return book;
}

// Collects one column's cell text for every shown row, top to bottom, so a whole column can be
// compared at once.
std::vector<std::string> Column(const AddrBook& book, int column) {
    std::vector<std::string> out;
    for (int r = 0; r < book.RowCount(); ++r) out.push_back(book.CellText(r, column));
    return out;
}

TEST(AddrBookModel, SelectingAGroupShowsItsEntriesNumberedInCacheOrder) {
    AddrBook book = SampleBook();
    book.SelectRows("a");
    EXPECT_EQ(Column(book, addr_column::kName), (std::vector<std::string>{"Kim", "Lee", "Ahn"}));
    // Numbers follow the order of the entries in the cache, not their idx values.
    EXPECT_EQ(Column(book, addr_column::kNo), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(book.CellText(0, addr_column::kMemo), "m1");
    EXPECT_EQ(book.CellText(0, addr_column::kCreDate), "2024-03-01");
    // A name that matches no group and the empty name both leave no rows.
    book.SelectRows("주소록");
    EXPECT_EQ(book.RowCount(), 0);
    book.SelectRows("");
    EXPECT_EQ(book.RowCount(), 0);
}

TEST(AddrBookModel, SortsByNamePhoneAndDateMovingWholeRows) {
    AddrBook book = SampleBook();
    book.SelectRows("a");
    book.SetRowTick(1, true);  // Lee
    book.SortByColumn(addr_column::kName, false);
    EXPECT_EQ(Column(book, addr_column::kName), (std::vector<std::string>{"Lee", "Kim", "Ahn"}));
    // The No column travels with its row: Lee was numbered 2 in cache order and keeps that number
    // at the top, and its tick moves with it to row 0.
    EXPECT_EQ(Column(book, addr_column::kNo), (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_TRUE(book.IsRowTicked(0));
    // Ascending by date: Lee 2024-01-01, Ahn 2024-02-01, Kim 2024-03-01.
    book.SortByColumn(addr_column::kCreDate, true);
    EXPECT_EQ(Column(book, addr_column::kName), (std::vector<std::string>{"Lee", "Ahn", "Kim"}));
    book.SortByColumn(addr_column::kHpNo, false);
    EXPECT_EQ(Column(book, addr_column::kHpNo), (std::vector<std::string>{"0103", "0102", "0101"}));
    book.SortByColumn(addr_column::kMemo, true);  // not a sort column
    // A column that is no sort key leaves the previous order in place.
    EXPECT_EQ(Column(book, addr_column::kHpNo), (std::vector<std::string>{"0103", "0102", "0101"}));
}

TEST(AddrBookModel, SortOrderIsByUnsignedBytes) {
    AddrBook book;
    book.m_listEntries = {AddrEntryRecord::Make("", "g", "", "1", "\xb0\xa1", ""),
                          AddrEntryRecord::Make("", "g", "", "2", "Z", ""),
                          AddrEntryRecord::Make("", "g", "", "3", "", "")};
    book.SelectRows("g");
    book.SortByColumn(addr_column::kName, true);
    // Ascending by name, the empty name comes first, then "Z" (0x5A), then the name whose first
    // byte is 0xB0, which a signed char compare would put first. The phone column shows the
    // resulting order.
    EXPECT_EQ(Column(book, addr_column::kHpNo), (std::vector<std::string>{"3", "2", "1"}));
}

TEST(AddrBookModel, HandOverAppendsTickedRowsInRowOrder) {
    AddrBook book = SampleBook();
    book.SelectRows("a");
    std::string numbers = "prev";
    // With no ticks the count is 0 and the text is left as it was.
    EXPECT_EQ(book.AppendTicked(numbers), 0);
    EXPECT_EQ(numbers, "prev");
    book.SetRowTick(2, true);
    book.SetRowTick(0, true);
    // Ticked out of order, yet the records follow row order: Kim in row 0 comes before Ahn in row
    // 2. Each record is name, 0x04, number, 0x02, and is appended after the existing text.
    EXPECT_EQ(book.AppendTicked(numbers), 2);
    EXPECT_EQ(numbers, std::string("prevKim\x04"
                                   "0103\x02"
                                   "Ahn\x04"
                                   "0102\x02"));
    // Separator bytes in a name or number cannot break the records.
    book.UpdateRow(
        "A\x02"
        "b",
        "01\x04"
        "2",
        "", 0);
    std::string text;
    // Clearing every tick and ticking only row 0 isolates the edited row. Its record comes out
    // with the 0x02 and 0x04 bytes gone from name and number, so the record keeps exactly one of
    // each.
    book.SetAllTicks(false);
    book.SetRowTick(0, true);
    book.AppendTicked(text);
    EXPECT_EQ(text, std::string("Ab\x04"
                                "012\x02"));
}

TEST(AddrBookModel, CheckedJsonTellsWhetherEveryRowIsTicked) {
    AddrBook book = SampleBook();
    book.SelectRows("a");
    book.SetRowTick(0, true);
    book.SetRowTick(2, true);
    std::string json;
    int count = 0;
    // Two of three rows are ticked: the return is false, yet json and count are still filled.
    EXPECT_FALSE(book.BuildCheckedJson("u", json, count));
    EXPECT_EQ(count, 2);
    // Members come in sorted key order, hpno before name, with no etc member and with three-space
    // indentation.
    EXPECT_EQ(json,
              "{\n"
              "   \"u\" : [\n"
              "      {\n"
              "         \"hpno\" : \"0103\",\n"
              "         \"name\" : \"Kim\"\n"
              "      },\n"
              "      {\n"
              "         \"hpno\" : \"0102\",\n"
              "         \"name\" : \"Ahn\"\n"
              "      }\n"
              "   ]\n"
              "}\n");
    // With every row ticked the return becomes true and count is 3.
    book.SetAllTicks(true);
    EXPECT_TRUE(book.BuildCheckedJson("u", json, count));
    EXPECT_EQ(count, 3);
}

TEST(AddrBookModel, EditChangesTheFirstMatchingEntryOnly) {
    AddrBook book;
    book.m_listEntries = {AddrEntryRecord::Make("1", "g", "d", "010", "Kim", "x"),
                          AddrEntryRecord::Make("2", "g", "d", "010", "Kim", "y"),
                          AddrEntryRecord::Make("3", "h", "d", "010", "Kim", "z")};
    // Entries 1 and 2 both match group g, number 010 and name Kim. Only the first changes, and its
    // 300-byte memo is stored as the first 255 bytes.
    EXPECT_TRUE(book.UpdateEntry("g", "010", "Kim", "Park", "011", std::string(300, 'm')));
    EXPECT_EQ(book.m_listEntries[0].name, "Park");
    EXPECT_EQ(book.m_listEntries[0].etc.size(), 255u);
    EXPECT_EQ(book.m_listEntries[1].name, "Kim");
    EXPECT_EQ(book.m_listEntries[2].name, "Kim");
    // No entry has number 999, so the call returns false.
    EXPECT_FALSE(book.UpdateEntry("g", "999", "Kim", "a", "b", "c"));
}

TEST(AddrJson, StyledLayoutWithEscapesAndCp949BytesUnchanged) {
    const std::string json =
        WriteAddrJson("id\"1", {{"\xb1\xe8 \"q\"\\", "010\n", "\x01\t"}}, true);
    EXPECT_EQ(json,
              "{\n"
              "   \"id\\\"1\" : [\n"
              "      {\n"
              "         \"etc\" : \"\\u0001\\t\",\n"
              "         \"hpno\" : \"010\\n\",\n"
              "         \"name\" : \"\xb1\xe8 \\\"q\\\"\\\\\"\n"
              "      }\n"
              "   ]\n"
              "}\n");
    // With no entries the list is written as an inline [].
    EXPECT_EQ(WriteAddrJson("u", {}, false), "{\n   \"u\" : []\n}\n");
}

}  // namespace
}  // namespace pellora
