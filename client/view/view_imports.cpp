/*
 * Runs the view's recipient imports: Excel workbooks, text files, numbers typed into a dialog, and
 * address-book data. Each import writes into the grid through an ImportTarget built from the view.
 * MakeImportTarget wires the target's callbacks back to the view's grid, form exchange and import
 * bar. File imports run on the single ImportWorker, whose progress callback drives the bar. No new
 * file session starts while the worker is busy, and a session lives in m_import until the next one
 * replaces it. Delimiter checks and typed or address-book numbers use a short-lived target
 * instead.
 */
#include "client/view/view_imports.h"

#include <wx/gauge.h>

#include <algorithm>

#include "client/recipients/excel_import.h"
#include "client/recipients/grid_layout.h"
#include "client/recipients/import_file_dialogs.h"
#include "client/recipients/import_target.h"
#include "client/recipients/import_worker.h"
#include "client/recipients/number_handover.h"
#include "client/recipients/phone_input_dlg.h"
#include "client/recipients/recipient_grid.h"
#include "client/recipients/sheet_select_dlg.h"
#include "client/recipients/text_import.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

// Steps of the import bar while a file is read.
constexpr int kReadSteps = 1000;

}  // namespace

// One Excel or text import: what it works on and the import itself.
struct ViewImports::ImportSession {
    explicit ImportSession(ImportTarget t) : target(std::move(t)) {}
    ImportTarget target;
    std::unique_ptr<TextImport> text;
    std::unique_ptr<ExcelImport> excel;
};

ViewImports::ViewImports(CPellora2View& view, FileChooser& chooser)
    : m_view(view), m_chooser(chooser) {
    // The worker reports a fraction of the read; for example, 0.4375 becomes 437 of 1000 steps,
    // and values outside 0 to 1 are clamped to the ends.
    m_importWorker = std::make_unique<ImportWorker>([this](double fraction) {
        wxGauge* bar = m_view.m_progressImport;
        if (bar->GetRange() != kReadSteps) bar->SetRange(kReadSteps);
        bar->SetValue(std::clamp(static_cast<int>(fraction * kReadSteps), 0, kReadSteps));
    });
}

ViewImports::~ViewImports() {
    // A file still being read is dropped before the view goes.
    m_importWorker.reset();
}

ImportTarget ViewImports::MakeImportTarget() {
    CPellora2View& v = m_view;
    // The callbacks capture the view by reference, so a target must not outlive the view.
    ImportTarget t(v.m_grid->Model(), v, v.Boxes(), WxOwnerWindow::Of(&v));
    t.resetGrid = [&v] { v.ResetGrid(); };
    t.updateData = [&v](bool save) { v.UpdateData(save); };
    t.showGrid = [&v] { v.m_grid->SyncLayout(); };
    // The max keeps the range at least 1, so a request for 0 still sets a usable range of 1.
    t.progressRange = [&v](int range) { v.m_progressImport->SetRange(std::max(range, 1)); };
    t.progressValue = [&v](int value) {
        // Values are clamped to the bar's current range: with a range of 50, a value of 60 shows
        // 50.
        v.m_progressImport->SetValue(std::clamp(value, 0, v.m_progressImport->GetRange()));
    };
    return t;
}

WorkbookMembers ViewImports::Workbook() {
    CPellora2View& v = m_view;
    return {v.m_aSheetNames, v.m_nSheetCount, v.m_nSheet, v.m_strWorkbookPath, v.m_strWorkbookName};
}

bool ViewImports::ImportRunning() const { return m_importWorker && m_importWorker->Busy(); }

ViewImports::ImportSession* ViewImports::NewImportSession() {
    // Returns null while a file is being read, so the running session is left alone. Otherwise the
    // previous session is destroyed and replaced.
    if (ImportRunning()) return nullptr;
    m_import = std::make_unique<ImportSession>(MakeImportTarget());
    return m_import.get();
}

void ViewImports::OnExcelFile() {
    if (ImportRunning()) return;
    CPellora2View& v = m_view;
    // The form is read first so that the dialog starts from the current workbook name.
    v.UpdateData(true);
    const auto path =
        ImportFileDialogs::ChooseWorkbook(m_chooser, WxOwnerWindow::Of(&v), v.m_strWorkbookName);
    if (!path) return;
    // The busy test is repeated because the file dialog runs between the two checks.
    ImportSession* session = NewImportSession();
    if (!session) return;
    session->excel = std::make_unique<ExcelImport>(session->target, Workbook());
    session->excel->ImportWorkbook(
        *path,
        [&v] {
            // The sheet callback shows the sheet dialog bound to the view's sheet members and
            // reports whether it closed with OK.
            CSheetSelectDlg dlg;
            dlg.SetOwner(
                SheetChoice{v.m_aSheetNames, v.m_nSheetCount, v.m_nSheet, v.m_strSheetName});
            return dlg.ShowModal() == wxID_OK;
        },
        *m_importWorker);
}

void ViewImports::OnSelchangeSheet() {
    // A sheet change starts a fresh Excel session on the workbook already held in the view's
    // members; nothing happens while a read is running.
    ImportSession* session = NewImportSession();
    if (!session) return;
    session->excel = std::make_unique<ExcelImport>(session->target, Workbook());
    session->excel->ChangeSheet(*m_importWorker);
}

void ViewImports::OnTextFile() {
    if (ImportRunning()) return;
    {
        ImportTarget target = MakeImportTarget();
        if (!TextImport(target).CheckDelimiterChosen()) return;
    }
    CPellora2View& v = m_view;
    auto paths =
        ImportFileDialogs::ChooseTextFiles(m_chooser, WxOwnerWindow::Of(&v), v.m_strTextFileName);
    if (!paths) return;
    ImportSession* session = NewImportSession();
    if (!session) return;
    session->text = std::make_unique<TextImport>(session->target);
    session->text->ImportFiles(std::move(*paths), v.m_strTextFileName, *m_importWorker);
}

void ViewImports::OnSelchangeDelimiter() {
    ImportTarget target = MakeImportTarget();
    TextImport(target).ChooseDelimiter();
}

void ViewImports::OnDirectInput() {
    wxWindow* button = m_view.FindWindow(view_id::kDirectInput);
    // The dialog is placed at the 직접입력 button's screen position and width.
    const wxPoint at = button->GetScreenPosition();
    SharedState& state = m_view.State();
    CPhoneInputDlg dlg(state.m_strNumbers);
    dlg.SetPosition(at.x, at.y, button->GetSize().GetWidth());
    if (dlg.ShowModal() != wxID_OK) return;
    ImportTarget target = MakeImportTarget();
    // The typed numbers are kept in the shared state and imported only when the dialog closes with
    // OK.
    NumberHandover::ImportTypedNumbers(target, state.m_strNumbers);
}

void ViewImports::ImportAddressBookData(const std::string& numbers) {
    ImportTarget target = MakeImportTarget();
    NumberHandover::ImportAddressBook(target, numbers);
}

void ViewImports::OnSelchangeReceiverColumn() {
    CPellora2View& v = m_view;
    // The form is read first so that the list's current selection is the one applied.
    v.UpdateData(true);
    GridLayout::ChooseReceiverColumn(v.m_grid->Model(), v.m_nReceiverCol,
                                     v.m_comboReceiverCol.selection, v.m_previewRows.Shown());
    // ForceRefresh redraws the grid with the newly chosen receiver column.
    v.m_grid->ForceRefresh();
}

}  // namespace pellora
