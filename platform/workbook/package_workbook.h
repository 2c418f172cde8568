#pragma once
// An xlsx package opened for its sheet names: a sheet's cells are read when its used range is.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/workbook/read_progress.h"
#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

/// A WorkbookReader over an xlsx package held in memory whose sheets were only named: each
/// used range asked for reads that one sheet's cells (with the shared strings and formats).
class PackageWorkbook : public WorkbookReader {
  public:
    /// Takes the package's size bytes over, and names, its sheets read with kNamesOnly; path is
    /// where it was read from.
    PackageWorkbook(std::unique_ptr<char[]> bytes, std::size_t size, WorkbookModel names,
                    std::string path);

    int SheetCount() const override;
    std::string SheetName(int n) const override;
    bool UsedRange(int n, BoolStyle bools, CellTable& table) override;
    void ReportSheetReads(const ReadReport& report) override { m_report = report; }
    /// True once a used range of sheet n was asked for and the sheet could not be read.
    bool SheetRefused(int n) const override;

  private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size;
    WorkbookModel m_names;
    std::string m_path;
    ReadReport m_report;
};

}  // namespace pellora::workbook
