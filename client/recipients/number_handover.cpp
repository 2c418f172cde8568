/*
 * Turns the hand-over text into grid rows in two forms. The address-book form is split into
 * records at 0x02, and each record into at most two fields at 0x04. The line form becomes one row
 * per line. Both importers reset the grid, shape it with GridLayout::Begin for the row count, fill
 * rows from 1 on, then push the form back with UpdateData(false) before ShowGrid.
 */
#include "client/recipients/number_handover.h"

#include "client/recipients/grid_layout.h"
#include "client/recipients/import_texts.h"

namespace pellora {

std::vector<CTextLineItem> NumberHandover::SplitRecords(std::string_view text) {
    std::vector<CTextLineItem> records;
    std::string record;
    auto flush = [&] {
        if (!record.empty()) records.emplace_back(record);
        record.clear();
    };
    // Runs of separators leave empty records, which flush skips, so "a\x02\x02b\x02" gives exactly
    // two records, "a" and "b".
    for (const char c : text) {
        if (c == kRecordSeparator) {
            flush();
        } else if (c != '\0') {
            record.push_back(c);
        }
    }
    flush();
    return records;
}

int NumberHandover::SplitFields(std::string_view record, std::string_view fields[2]) {
    int count = 0;
    std::size_t pos = 0;
    while (count < 2 && pos < record.size()) {
        // Leading and repeated 0x04 bytes are skipped, so "\x04Kim\x04\x04010" yields "Kim" and
        // "010" with a count of 2; the loop stops after two fields, so any third is never read.
        const std::size_t start = record.find_first_not_of(kFieldSeparator, pos);
        if (start == std::string_view::npos) break;
        std::size_t end = record.find(kFieldSeparator, start);
        if (end == std::string_view::npos) end = record.size();
        fields[count++] = record.substr(start, end - start);
        pos = end;
    }
    return count;
}

std::vector<std::string_view> NumberHandover::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A CR LF pair is skipped as one break, and a blank line between two breaks yields no
        // entry at all, so "a\r\n\r\nb" gives two lines.
        const std::size_t start = text.find_first_not_of("\r\n", pos);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        pos = end;
    }
    return lines;
}

void NumberHandover::ImportAddressBook(ImportTarget& target, std::string_view text) {
    std::vector<CTextLineItem> records = SplitRecords(text);
    target.ResetGrid();
    const int rows = static_cast<int>(records.size());
    GridLayout::Begin(target, ImportLayout::AddressBook, rows);
    std::string_view fields[2];
    for (int k = 1; k <= rows; ++k) {
        // k counts grid rows from 1 while the records are indexed from 0, hence k - 1.
        CTextLineItem& record = records[static_cast<std::size_t>(k - 1)];
        const int count = SplitFields(record.m_szText, fields);
        for (int f = 0; f < count; ++f) target.grid.SetText(k, f + 1, fields[f]);
        // Swapping with an empty string frees each record's memory as soon as its row has been
        // filled, instead of holding every record until the loop ends.
        std::string().swap(record.m_szText);
    }
    records.clear();
    // The form shown by UpdateData(false) then carries no sheet name and no delimiter.
    target.form.m_strSheetName.clear();
    target.form.m_strDelimiter.clear();
    target.UpdateData(false);
    target.ShowGrid();
}

bool NumberHandover::ImportTypedNumbers(ImportTarget& target, std::string_view text) {
    // An empty text shows the error box and leaves the grid as it was, because ResetGrid only runs
    // after this check.
    if (text.empty()) {
        target.Box(import_texts::kNoNumbers, BoxIcon::Error);
        return false;
    }
    target.ResetGrid();
    const std::vector<std::string_view> lines = SplitLines(text);
    const int rows = static_cast<int>(lines.size());
    GridLayout::Begin(target, ImportLayout::TypedNumbers, rows);
    for (int k = 1; k <= rows; ++k)
        target.grid.SetText(k, 1, lines[static_cast<std::size_t>(k - 1)]);
    target.UpdateData(false);
    target.ShowGrid();
    return true;
}

}  // namespace pellora
