// The file import's rules: which files it reads, how text lines and sheet rows become entries,
// how file bytes become CP949, and the JSON text of an import without entries.
#include "client/addressbook/addr_entry_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp949.h"
#include "platform/workbook/cell_table.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using test::TempFolder;

// Converts UTF-8 test text to the CP949 bytes the import is expected to produce.
std::string Cp(const std::string& utf8) { return cp949::FromUtf8(utf8); }

// Only an exact lower-case .txt, .xls or .xlsx after the final dot of the last path part is
// recognized. Upper or mixed case, a later .bak, a dot in a folder name, a bare trailing dot and
// the empty path are all Unsupported.
TEST(AddrEntryImport, KindOfPathComparesTheLastExtensionWithCase) {
    const struct {
        const char* path;
        AddrImportKind kind;
    } cases[] = {
        {"/a/list.txt", AddrImportKind::Text},
        {"/a/list.xls", AddrImportKind::Workbook},
        {"/a/list.xlsx", AddrImportKind::Workbook},
        {"/a/list.TXT", AddrImportKind::Unsupported},
        {"/a/list.XLS", AddrImportKind::Unsupported},
        {"/a/list.Xlsx", AddrImportKind::Unsupported},
        {"/a/list.csv", AddrImportKind::Unsupported},
        {"/a/list.txt.bak", AddrImportKind::Unsupported},
        {"/a.txt/list", AddrImportKind::Unsupported},  // a dot of the folder is no extension
        {"/a/txt", AddrImportKind::Unsupported},
        {"/a/list.", AddrImportKind::Unsupported},
        {"", AddrImportKind::Unsupported},
    };
    for (const auto& c : cases) EXPECT_EQ(AddrEntryImport::KindOfPath(c.path), c.kind) << c.path;
}

// Fields are the non-empty runs between commas, and only exactly three give an entry, in name,
// hpno, etc order. Blanks around a field stay part of its text. A quoted "hong, jr" still splits
// at its comma, making four fields, so that line is refused.
TEST(AddrEntryImport, ALineIsTakenWithExactlyThreeNonEmptyFields) {
    const struct {
        const char* line;
        bool taken;
        const char* name;
        const char* hpno;
        const char* etc;
    } cases[] = {
        {"hong,0101234,friend", true, "hong", "0101234", "friend"},
        {"hong,,0101234,friend", true, "hong", "0101234", "friend"},   // runs of commas
        {",hong,0101234,friend,", true, "hong", "0101234", "friend"},  // ends separate nothing
        {",,,hong,,,0101234,,,friend,,,", true, "hong", "0101234", "friend"},
        {"hong kim , 010 1234 , a memo ", true, "hong kim ", " 010 1234 ", " a memo "},
        {"hong,0101234", false, "", "", ""},               // two fields
        {"hong,0101234,,", false, "", "", ""},             // an empty memo is no field
        {"hong,0101234,friend,extra", false, "", "", ""},  // a fourth field
        {"a,b,c,d,e,f", false, "", "", ""},
        {"", false, "", "", ""},
        {",,,", false, "", "", ""},
        {"\"hong, jr\",0101234,x", false, "", "", ""},                   // no quoting
        {"hong,0101234,friend\r", true, "hong", "0101234", "friend\r"},  // a lone CR is text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entry = AddrEntryImport::EntryOfLine(c.line);
        ASSERT_EQ(entry.has_value(), c.taken);
        if (!entry) continue;
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->hpno, c.hpno);
        EXPECT_EQ(entry->etc, c.etc);
    }
}

TEST(AddrEntryImport, TextFilesAreDecodedToCp949AndSplitPerLine) {
    TempFolder dir("addr-import");
    // The middle line has a single field and yields nothing, so two entries are expected. The
    // first line ends in CR LF and the last in a bare LF.
    const std::string utf8 = "홍길동,01011112222,친구\r\n잘못된줄\r\n똠방각하,01033334444,메모\n";
    std::string cp949Bytes = Cp(utf8);
    const struct {
        const char* label;
        std::string bytes;
    } cases[] = {
        {"UTF-8 with CR LF", utf8},
        {"UTF-8 with its byte order mark", "\xEF\xBB\xBF" + utf8},
        {"CP949", cp949Bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<AddrJsonEntry> entries;
        const std::string path = dir.Write("list.txt", c.bytes);
        // All three inputs must come out as the same CP949 bytes: the byte order mark is skipped,
        // UTF-8 is converted, and CP949 input is kept as it is.
        ASSERT_EQ(AddrEntryImport::ReadTextFile(path, entries), TextReadResult::Ok);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].name, Cp("홍길동"));
        EXPECT_EQ(entries[0].hpno, "01011112222");
        EXPECT_EQ(entries[0].etc, Cp("친구")) << c.label << ": the CR before LF is dropped";
        EXPECT_EQ(entries[1].name, Cp("똠방각하"));
    }
}

TEST(AddrEntryImport, ALongLineComesInPiecesAndTheLinesAfterItStillCount) {
    TempFolder dir("addr-import");
    // 1023 bytes make the first piece (three fields), the rest of the line a piece of its own
    // (one field), and the next line is read as usual.
    const std::string head = "kim,0105555,";
    // head is 12 bytes, so memo is 1011 'm's and the first piece ends exactly at the end of memo.
    // The remainder "tail,more,x" then reads as an entry of its own, named tail.
    const std::string memo(1023 - head.size(), 'm');
    const std::string path = dir.Write("long.txt", head + memo + "tail,more,x\nlee,0106666,ok\n");
    std::vector<AddrJsonEntry> entries;
    ASSERT_EQ(AddrEntryImport::ReadTextFile(path, entries), TextReadResult::Ok);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].etc, memo);
    EXPECT_EQ(entries[1].name, "tail");
    EXPECT_EQ(entries[2].name, "lee");
}

TEST(AddrEntryImport, FilesThatCannotBeReadAppendNothing) {
    TempFolder dir("addr-import");
    // The explicit length keeps the embedded zero bytes that a C-string constructor would stop at.
    const std::string binary = dir.Write("data.txt", std::string("\x00\x01,\xFF\xFE,\x00\n", 9));
    const std::string folder = dir.File("sub");
    // Writing a file under sub gives a folder at that path to hand to ReadTextFile.
    dir.Write("sub/x.txt", "a,b,c\n");
    // A pre-existing entry shows that failed reads append nothing and never clear the vector.
    std::vector<AddrJsonEntry> entries{{"kept", "1", ""}};
    EXPECT_EQ(AddrEntryImport::ReadTextFile(dir.File("missing.txt"), entries),
              TextReadResult::CannotOpen);
    EXPECT_EQ(AddrEntryImport::ReadTextFile(folder, entries), TextReadResult::CannotOpen);
    // Bytes that are no text read as lines that hold no entry, without harm.
    EXPECT_EQ(AddrEntryImport::ReadTextFile(binary, entries), TextReadResult::Ok);
    // Still one entry: neither the failed opens nor the binary file's lines added any.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "kept");
}

// The declared width cols, not the row lengths, sets the table's column count. Cells are set at
// 1-based positions, so rows[0][0] goes to (1, 1).
workbook::CellTable Table(const std::vector<std::vector<std::string>>& rows, long cols) {
    workbook::CellTable table(static_cast<long>(rows.size()), cols);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            table.Set(static_cast<long>(r + 1), static_cast<long>(c + 1), rows[r][c]);
    return table;
}

TEST(AddrEntryImport, SheetRowsNeedExactlyThreeColumnsAndAPhoneCell) {
    const std::vector<std::vector<std::string>> rows = {
        {"이름", "전화번호", "메모"},  // a heading row is taken like any other
        {"hong", "1012345678", ""},    // an empty memo
        {"nophone", "", "memo"},       // skipped
        {"", "0107777", "x"},          // an empty name
    };
    // Of the four rows, only the one without a phone is skipped, leaving three with the heading
    // first. Empty memo and empty name are both accepted.
    const auto three = AddrEntryImport::EntriesOfSheet(Table(rows, 3));
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].hpno, "전화번호");
    EXPECT_EQ(three[1].name, "hong");
    EXPECT_EQ(three[1].etc, "");
    EXPECT_EQ(three[2].hpno, "0107777");
    EXPECT_EQ(three[2].name, "");
    // The same rows in a four- or two-column table give nothing: the width must be exactly three.
    EXPECT_TRUE(AddrEntryImport::EntriesOfSheet(Table(rows, 4)).empty()) << "four columns";
    EXPECT_TRUE(AddrEntryImport::EntriesOfSheet(Table(rows, 2)).empty()) << "two columns";
    // A default-built table yields no entries.
    EXPECT_TRUE(AddrEntryImport::EntriesOfSheet(workbook::CellTable()).empty());
}

TEST(AddrEntryImport, PostJsonHasANullMemberWithoutEntries) {
    // With no entries the member is null rather than [], and the id is escaped like any JSON text.
    EXPECT_EQ(AddrEntryImport::PostJson("u\"1", {}), "{\n   \"u\\\"1\" : null\n}\n");
    // With entries the text equals the styled WriteAddrJson output, etc member included.
    EXPECT_EQ(AddrEntryImport::PostJson("u", {{"n", "1", "m"}}),
              WriteAddrJson("u", {{"n", "1", "m"}}, true));
}

}  // namespace
}  // namespace pellora
