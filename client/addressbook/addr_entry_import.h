#pragma once
// The add-entries dialog's file import without windows: which files it reads, how a text line
// and a sheet row become an entry, and the JSON text that carries them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/addressbook/addr_json.h"
#include "client/recipients/text_line_reader.h"

namespace pellora {

namespace workbook {
class CellTable;
}

/// What a chosen file is read as, by its extension.
enum class AddrImportKind {
    Text,        ///< "txt"
    Workbook,    ///< "xls" or "xlsx"
    Unsupported  ///< anything else, capitals included
};

/// Turns text files and sheets into entries (name, phone number, memo; CP949).
class AddrEntryImport {
  public:
    /// Sheets offered at most.
    static constexpr int kMaxSheets = 20;
    /// Bytes of a sheet name kept at most.
    static constexpr std::size_t kMaxSheetNameBytes = 99;

    /// The kind of the file, by the text after the last dot of its name, compared with case.
    static AddrImportKind KindOfPath(std::string_view path);

    /// A line split at "," into non-empty fields (runs of commas and commas at either end
    /// separate nothing): the entry when there are exactly three fields.
    static std::optional<AddrJsonEntry> EntryOfLine(std::string_view line);

    /// The entries of the lines that hold one, in order.
    static std::vector<AddrJsonEntry> EntriesOfLines(const std::vector<CTextLineItem>& lines);

    /// Reads the text file at path (see CTextLineReader) and appends its entries; anything but
    /// Ok appends nothing.
    static TextReadResult ReadTextFile(const std::string& path, std::vector<AddrJsonEntry>& out);

    /// The rows of a used range as entries, the first row included: none unless the range has
    /// exactly three columns (name, phone number, memo); a row with an empty phone cell is
    /// skipped.
    static std::vector<AddrJsonEntry> EntriesOfSheet(const workbook::CellTable& table);

    /// The "data" text of the new-entries post; with no entry the id's member is null.
    static std::string PostJson(const std::string& id, const std::vector<AddrJsonEntry>& entries);
};

}  // namespace pellora
