// 파일등록(xls,txt) of the add-entries dialog: a text file or one workbook sheet of entries.
#include <algorithm>
#include <cstdio>

#include "client/addressbook/addr_entry_dlg.h"
#include "client/addressbook/addr_entry_import.h"
#include "client/addressbook/addr_sheet_select_dlg.h"
#include "client/addressbook/addr_texts.h"
#include "client/recipients/excel_automation.h"
#include "client/recipients/import_texts.h"
#include "platform/cp949.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

// Closes the workbook when the import leaves, whichever way it leaves.
class WorkbookCloser {
  public:
    explicit WorkbookCloser(CExcelAutomation& excel) : m_excel(excel) {}
    // Runs on every return, including those that already called Quit before showing their box.
    ~WorkbookCloser() { m_excel.Quit(); }
    WorkbookCloser(const WorkbookCloser&) = delete;
    WorkbookCloser& operator=(const WorkbookCloser&) = delete;

  private:
    CExcelAutomation& m_excel;
};

}  // namespace

// Takes the path, reads entries by the path's kind and posts them all at once. Each failure
// returns with the dialog still open.
void CAddrEntryDlg::OnFileImport() {
    if (!m_pOwner || !CheckLogin()) return;
    FileChooser& chooser = m_pChooser ? *m_pChooser : m_defaultChooser;
    const auto path = chooser.ChooseOpen(import_texts::kOpenTitle, addr_texts::kImportFilter,
                                         WxOwnerWindow::Of(this));
    // No result means the user cancelled, so nothing is shown. A chosen but empty path is an
    // error.
    if (!path) return;
    if (path->empty()) {
        Box(import_texts::kNoPath, BoxIcon::Error);
        return;
    }
    std::vector<AddrJsonEntry> entries;
    switch (AddrEntryImport::KindOfPath(*path)) {
        case AddrImportKind::Text:
            if (!ReadTextEntries(*path, entries)) return;
            break;
        case AddrImportKind::Workbook:
            if (!ReadSheetEntries(*path, entries)) return;
            break;
        case AddrImportKind::Unsupported:
            Box(addr_texts::kUnsupportedExt, BoxIcon::Error);
            return;
    }
    if (!PostEntries(entries)) return;
    // snprintf cuts a message longer than 95 bytes instead of overflowing the buffer.
    char text[96];
    std::snprintf(text, sizeof text, addr_texts::kImported, static_cast<int>(entries.size()));
    Box(text, BoxIcon::None);
    EndWith(wxID_OK);
}

bool CAddrEntryDlg::ReadTextEntries(const std::string& path, std::vector<AddrJsonEntry>& out) {
    // A file that is missing, no regular file, unreadable or too large reads nothing.
    const TextReadResult result = AddrEntryImport::ReadTextFile(path, out);
    // Only a file that is too large has its own message; every other failure shows the no-path
    // box.
    if (result != TextReadResult::Ok) {
        Box(result == TextReadResult::TooLarge ? import_texts::kFileTooLarge
                                               : import_texts::kNoPath,
            BoxIcon::Error);
        return false;
    }
    return true;
}

bool CAddrEntryDlg::ReadSheetEntries(const std::string& path, std::vector<AddrJsonEntry>& out) {
    CExcelAutomation excel;
    const WorkbookCloser closer(excel);
    // Quit runs before the box, so the workbook is already closed while the user reads it.
    if (excel.Open(path, false) < 0) {
        excel.Quit();
        Box(import_texts::kCannotOpenWorkbook, BoxIcon::Error);
        return false;
    }
    int count = 0;
    excel.GetSheetCount(count);
    // A negative count becomes 0, and a count above kMaxSheets lists only the first kMaxSheets
    // sheets.
    count = std::clamp(count, 0, AddrEntryImport::kMaxSheets);
    // Sheets are numbered from 1, so sheet i goes into slot i - 1.
    for (int i = 1; i <= count; ++i) {
        std::string name;
        excel.GetSheetName(i, name);
        m_szSheetNames[static_cast<std::size_t>(i - 1)] =
            std::string(cp949::CutBytes(name, AddrEntryImport::kMaxSheetNameBytes));
    }
    m_nSheetCount = count;

    // The chooser is a friend of this dialog. After it returns wxID_OK, m_nSheetIndex is taken as
    // the chosen sheet.
    CAddrSheetSelectDlg chooser(this);
    chooser.SetOwner(this);
    if (chooser.ShowModal() != wxID_OK) {
        excel.Quit();
        Box(import_texts::kCancelled, BoxIcon::Error);
        return false;
    }
    long rows = 0;
    long cols = 0;
    workbook::CellTable table;
    // A used range that cannot be read is empty; a sheet that cannot be read as its writer
    // stored it is refused, never imported with cells missing.
    if (excel.GetUsedRange(m_nSheetIndex, rows, cols, table, workbook::BoolStyle::Numeric) < 0) {
        // A failed read leaves no partial cells. A sheet that is not refused continues with the
        // empty table.
        table.Clear();
        if (excel.SheetRefused(m_nSheetIndex)) {
            excel.Quit();
            Box(import_texts::kCannotOpenWorkbook, BoxIcon::Error);
            return false;
        }
    }
    // The workbook is closed before the column check and before entries are built.
    excel.Quit();
    // Fewer than three columns are refused with their own box.
    if (table.Cols() < 3) {
        Box(addr_texts::kTooFewColumns, BoxIcon::Error);
        return false;
    }
    // Replaces out instead of appending to it.
    out = AddrEntryImport::EntriesOfSheet(table);
    return true;
}

}  // namespace pellora
