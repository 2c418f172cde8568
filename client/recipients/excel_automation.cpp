/*
 * Wraps a workbook reader behind COM-style integer results and records every call's result in
 * m_hr. Open creates the reader, and Quit drops it. In between, the sheet calls use it with
 * 1-based sheet numbers bounded by SheetCount. Without a reader they give E_FAIL.
 */
#include "client/recipients/excel_automation.h"

namespace pellora {

CExcelAutomation::CExcelAutomation() : m_hr(S_OK) {}

int CExcelAutomation::Open(const std::string& path, bool /*visible*/,
                           const workbook::ReadReport& report) {
    // On failure the reader stays empty and the reason goes into m_openError.
    m_pWorkbook = workbook::OpenWorkbookNames(path, &m_openError, workbook::kMaxCells, report);
    m_hr = m_pWorkbook ? S_OK : E_FAIL;
    return m_hr;
}

int CExcelAutomation::GetSheetCount(int& count) {
    count = 0;
    if (!m_pWorkbook) return m_hr = E_FAIL;
    count = m_pWorkbook->SheetCount();
    return m_hr = S_OK;
}

int CExcelAutomation::GetSheetName(int n, std::string& name) {
    name.clear();
    if (!m_pWorkbook) return m_hr = E_FAIL;
    // Sheets count from 1: with 3 sheets, both 0 and 4 give DISP_E_BADINDEX.
    if (n < 1 || n > m_pWorkbook->SheetCount()) return m_hr = DISP_E_BADINDEX;
    name = m_pWorkbook->SheetName(n);
    return m_hr = S_OK;
}

int CExcelAutomation::GetUsedRange(int n, long& rows, long& cols, workbook::CellTable& table,
                                   workbook::BoolStyle bools) {
    rows = 0;
    cols = 0;
    // The outputs are emptied before any check, so every failure leaves 0 x 0 and an empty table.
    table.Clear();
    if (!m_pWorkbook) return m_hr = E_FAIL;
    if (n < 1 || n > m_pWorkbook->SheetCount()) return m_hr = DISP_E_BADINDEX;
    if (!m_pWorkbook->UsedRange(n, bools, table)) return m_hr = E_FAIL;
    rows = table.Rows();
    cols = table.Cols();
    return m_hr = S_OK;
}

int CExcelAutomation::Quit() {
    if (!m_pWorkbook) return m_hr = E_FAIL;
    // Once the reader is gone, a second Quit gives E_FAIL.
    m_pWorkbook.reset();
    return m_hr = S_OK;
}

}  // namespace pellora
