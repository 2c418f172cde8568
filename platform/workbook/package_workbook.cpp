/*
 * Reads the sheets of an xlsx package that is held in memory, one sheet at a time, from a model
 * that names the sheets but holds no cells. Each UsedRange call parses the whole package again,
 * limited to sheet n. It then hands that single-sheet model to LoadedWorkbook. The outcome is
 * recorded in the named model's unreadable flag, which SheetRefused returns.
 */
#include "platform/workbook/package_workbook.h"

#include <string_view>
#include <utility>

#include "platform/trace.h"
#include "platform/workbook/zip_loader.h"

namespace pellora::workbook {

PackageWorkbook::PackageWorkbook(std::unique_ptr<char[]> bytes, std::size_t size,
                                 WorkbookModel names, std::string path)
    : m_bytes(std::move(bytes)), m_size(size), m_names(std::move(names)), m_path(std::move(path)) {}

int PackageWorkbook::SheetCount() const { return static_cast<int>(m_names.sheets.size()); }

std::string PackageWorkbook::SheetName(int n) const {
    // Sheets are numbered from 1; a number out of range gives an empty name.
    if (n < 1 || n > SheetCount()) return {};
    return m_names.sheets[static_cast<std::size_t>(n - 1)].name;
}

bool PackageWorkbook::SheetRefused(int n) const {
    return n >= 1 && n <= SheetCount() &&
           m_names.sheets[static_cast<std::size_t>(n - 1)].unreadable;
}

bool PackageWorkbook::UsedRange(int n, BoolStyle bools, CellTable& table) {
    table.Clear();
    if (n < 1 || n > SheetCount()) return false;
    RawSheet& named = m_names.sheets[static_cast<std::size_t>(n - 1)];
    // A fresh model on each call, so nothing read for an earlier sheet is kept.
    WorkbookModel sheet;
    sheet.maxCells = m_names.maxCells;
    sheet.onlySheet = n;
    ReadProgress progress(m_report);
    const OpenError error = LoadZipWorkbook(std::string_view(m_bytes.get(), m_size), sheet,
                                            m_report ? &progress : nullptr);
    // The loaded model must list as many sheets as the named one, so that index n - 1 names the
    // same sheet in both.
    if (error != OpenError::None || sheet.sheets.size() != m_names.sheets.size()) {
        trace::Write(trace::kImport, "sheet " + std::to_string(n) + " refused: not read");
        named.unreadable = true;
        return false;
    }
    // Reports 1 only after a read that succeeded.
    progress.Finish();
    named.unreadable = sheet.sheets[static_cast<std::size_t>(n - 1)].unreadable;
    return LoadedWorkbook(std::move(sheet), m_path).UsedRange(n, bools, table);
}

}  // namespace pellora::workbook
