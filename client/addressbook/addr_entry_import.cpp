/*
 * Turns files chosen for import into address entries and builds the JSON that is posted for them.
 * KindOfPath picks a reader by extension. Text files pass through CTextLineReader, then
 * EntriesOfLines keeps only the lines that EntryOfLine splits into exactly three fields. Sheets go
 * through EntriesOfSheet instead. PostJson writes the gathered entries, memos included.
 */
#include "client/addressbook/addr_entry_import.h"

#include "platform/workbook/cell_table.h"

namespace pellora {

AddrImportKind AddrEntryImport::KindOfPath(std::string_view path) {
    // Only '/' separates directories, so for "a.b/c" the name is "c", which has no dot and is
    // Unsupported.
    const std::size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return AddrImportKind::Unsupported;
    const std::string_view ext = name.substr(dot + 1);
    if (ext == "txt") return AddrImportKind::Text;
    if (ext == "xls" || ext == "xlsx") return AddrImportKind::Workbook;
    return AddrImportKind::Unsupported;
}

std::optional<AddrJsonEntry> AddrEntryImport::EntryOfLine(std::string_view line) {
    std::string fields[3];
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < line.size()) {
        // Starting each field after any run of commas drops empty fields: ",a,,b,c," gives a, b
        // and c, a count of 3 and an entry.
        const std::size_t start = line.find_first_not_of(',', at);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find(',', start);
        if (end == std::string_view::npos) end = line.size();
        if (count < 3) fields[count] = std::string(line.substr(start, end - start));
        // Counting fields past the third makes a four-field line reach a count of 4, so the check
        // below rejects it instead of truncating it.
        ++count;  // further fields are only counted
        at = end;
    }
    if (count != 3) return std::nullopt;
    return AddrJsonEntry{std::move(fields[0]), std::move(fields[1]), std::move(fields[2])};
}

std::vector<AddrJsonEntry> AddrEntryImport::EntriesOfLines(
    const std::vector<CTextLineItem>& lines) {
    std::vector<AddrJsonEntry> out;
    for (const CTextLineItem& line : lines) {
        if (auto entry = EntryOfLine(line.m_szText)) out.push_back(std::move(*entry));
    }
    return out;
}

TextReadResult AddrEntryImport::ReadTextFile(const std::string& path,
                                             std::vector<AddrJsonEntry>& out) {
    std::vector<CTextLineItem> lines;
    const TextReadResult result = CTextLineReader::ReadLines(path, lines);
    // On any failed read, out is left untouched because the entries are only appended after an Ok
    // result.
    if (result != TextReadResult::Ok) return result;
    std::vector<AddrJsonEntry> entries = EntriesOfLines(lines);
    out.insert(out.end(), std::make_move_iterator(entries.begin()),
               std::make_move_iterator(entries.end()));
    return result;
}

std::vector<AddrJsonEntry> AddrEntryImport::EntriesOfSheet(const workbook::CellTable& table) {
    std::vector<AddrJsonEntry> out;
    // Exactly three columns are needed; a four-column sheet yields nothing at all.
    if (table.Cols() != 3) return out;
    // Rows start at 1 and the first row is read as data, so a heading row whose second cell is not
    // empty becomes an entry.
    for (long row = 1; row <= table.Rows(); ++row) {
        const std::string& phone = table.At(row, 2);
        if (phone.empty()) continue;
        out.push_back({table.At(row, 1), phone, table.At(row, 3)});
    }
    return out;
}

std::string AddrEntryImport::PostJson(const std::string& id,
                                      const std::vector<AddrJsonEntry>& entries) {
    // With no entries the id's member is null, where WriteAddrJson would write an empty array.
    if (entries.empty()) return "{\n   " + QuoteJsonBytes(id) + " : null\n}\n";
    return WriteAddrJson(id, entries, true);
}

}  // namespace pellora
