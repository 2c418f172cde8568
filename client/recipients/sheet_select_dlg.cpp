/*
 * A list of the owner's sheet names. A choice writes the 1-based index and the name back through
 * pointers set by SetOwner; without that call the list stays empty. Mouse presses are timed so
 * that a list activation only counts as a choice when it follows a real double click, while Enter,
 * Esc and other activations cancel. m_bEnded lets the dialog end at most once for each time it is
 * initialised.
 */
#include "client/recipients/sheet_select_dlg.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/time.h>

#include <algorithm>

#include "client/recipients/import_texts.h"
#include "platform/wx/wx_cp949.h"

namespace pellora {

CSheetSelectDlg::CSheetSelectDlg()
    : wxDialog(nullptr, kTemplateId, wxString::FromUTF8(import_texts::kSheetDialogCaption),
               wxDefaultPosition, wxSize(260, 300), wxDEFAULT_DIALOG_STYLE) {
    Build();
}

CSheetSelectDlg::CSheetSelectDlg(wxWindow* parent, int templateId, const char* caption,
                                 const wxSize& dialogUnits)
    : wxDialog(parent, templateId, wxString::FromUTF8(caption), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    Build();
    // Dialog units scale with the dialog's font, so the same units give a larger client area under
    // a larger font.
    SetClientSize(ConvertDialogToPixels(dialogUnits));
}

void CSheetSelectDlg::Build() {
    m_listSheets = new wxListBox(this, kSheetListId, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxLB_SINGLE | wxLB_NEEDED_SB);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_listSheets, 1, wxEXPAND | wxALL, 4);
    SetSizer(sizer);
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    // The toolkit reports Enter on a row as a double click too: only an activation that comes
    // with the second of two quick mouse presses chooses; Enter cancels.
    m_listSheets->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        m_previousPressAt = m_lastPressAt;
        m_lastPressAt = wxGetLocalTimeMillis();
        event.Skip();
    });
    m_listSheets->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) {
        const wxLongLong now = wxGetLocalTimeMillis();
        // Example: presses at 1000 and 1400 ms with the activation at 1450 choose. An activation
        // 200 ms after the second press, or presses 1200 ms apart, cancel. Before two presses have
        // happened, previous is 0 and the activation cancels.
        const bool byMouse = m_previousPressAt != 0 && now - m_lastPressAt < kActivationMs &&
                             m_lastPressAt - m_previousPressAt < kDoubleClickMs;
        // Both times are reset, so the next activation needs two fresh presses.
        m_lastPressAt = m_previousPressAt = 0;
        if (byMouse) {
            OnDblclkSheetList(event.GetSelection());
        } else {
            Cancel();
        }
    });
    Bind(wxEVT_CHAR_HOOK, &CSheetSelectDlg::OnKey, this);
}

void CSheetSelectDlg::SetOwner(const SheetChoice& owner) {
    m_pNames = &owner.sheetNames;
    m_pCount = &owner.sheetCount;
    m_pSheet = &owner.sheet;
    m_pSheetName = &owner.sheetName;
}

void CSheetSelectDlg::OnInitDialog() {
    m_bEnded = false;
    m_listSheets->Clear();
    if (m_pNames == nullptr) return;
    // A count of 25 lists the array's 20 names, and a negative count lists none.
    const int count = std::clamp(*m_pCount, 0, static_cast<int>(m_pNames->size()));
    for (int i = 0; i < count; ++i) {
        m_listSheets->Append(WxFromCp949((*m_pNames)[static_cast<std::size_t>(i)]));
    }
}

void CSheetSelectDlg::OnDblclkSheetList(int index) {
    // The index has to be within both the list and the names, and any choice after the dialog has
    // ended is ignored.
    if (m_bEnded || m_pNames == nullptr || index < 0 ||
        index >= static_cast<int>(m_listSheets->GetCount()) ||
        index >= static_cast<int>(m_pNames->size())) {
        return;
    }
    *m_pSheet = index + 1;
    *m_pSheetName = (*m_pNames)[static_cast<std::size_t>(index)];
    m_bEnded = true;
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void CSheetSelectDlg::Cancel() {
    // Only a modal run is cancelled; when the dialog is shown modeless, Enter and Esc do nothing.
    if (m_bEnded || !IsModal()) return;
    m_bEnded = true;
    EndModal(wxID_CANCEL);
}

void CSheetSelectDlg::OnKey(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) {
        // Enter would activate the list's row; both keys cancel the chooser.
        Cancel();
        return;
    }
    event.Skip();
}

}  // namespace pellora
