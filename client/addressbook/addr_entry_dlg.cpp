/*
 * Collects up to ten typed entries for one group and posts them. OnOK keeps the rows that have a
 * phone number and hands them to PostEntries. PostEntries stamps every record with the same time,
 * posts them as one JSON text, and only on success appends them to the manager's entry cache. The
 * file import also ends in PostEntries. SetGroupName has to be called before OnOK, because the
 * post and the records use m_szGroupName.
 */
#include "client/addressbook/addr_entry_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <ctime>
#include <vector>

#include "client/addressbook/addr_book_dlg.h"
#include "client/addressbook/addr_entry_import.h"
#include "client/addressbook/addr_records.h"
#include "client/addressbook/addr_texts.h"

namespace pellora {
namespace {

// Gives local time as "YYYY-MM-DD HH:MM:SS", 19 characters, which fit in the 32-byte buffer.
std::string NowStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

CAddrEntryDlg::CAddrEntryDlg(wxWindow* parent) : AddrChildDlg(parent, ":::: 주소록 등록 ") {
    // Three columns (name, phone number, memo), and only the memo column grows with the dialog.
    auto* grid = new wxFlexGridSizer(3, 4, 6);
    grid->AddGrowableCol(2);
    const int widths[3] = {70, 80, 150};
    for (const char* label : {"이 름", "전화번호", "메 모"})
        grid->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(label)), 0,
                  wxALIGN_CENTER_HORIZONTAL);
    for (int row = 0; row < kRows; ++row) {
        for (int field = 0; field < 3; ++field) {
            auto* edit =
                new wxTextCtrl(this, kEditIds[row][field], wxEmptyString, wxDefaultPosition,
                               ConvertDialogToPixels(wxSize(widths[field], 12)));
            m_edits[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)] = edit;
            grid->Add(edit, 0, wxEXPAND);
        }
    }
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(grid, 1, wxEXPAND);
    auto* fileButton =
        new wxButton(this, kImportButtonId, wxString::FromUTF8(addr_texts::kImportButton));
    fileButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFileImport(); });
    content->Add(fileButton, 0, wxTOP, 8);
    FinishLayout(content, addr_texts::kInput);
}

void CAddrEntryDlg::SetGroupName(const std::string& name) {
    m_szGroupName = CutField(name, addr_width::kGroupName);
}

// Any row outside 0..kRows-1 or field outside 0..2 gives nullptr instead of reading past m_edits.
wxTextCtrl* CAddrEntryDlg::Edit(int row, int field) const {
    if (row < 0 || row >= kRows || field < 0 || field > 2) return nullptr;
    return m_edits[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)];
}

// A row without a phone number is skipped even when its name or memo is filled, while a row with a
// phone number is kept even with an empty name. On a failure the dialog stays open with its texts.
void CAddrEntryDlg::OnOK() {
    if (!m_pOwner || !CheckLogin()) return;
    std::vector<AddrJsonEntry> rows;
    for (int row = 0; row < kRows; ++row) {
        std::string phone = EditText(Edit(row, 1));
        if (phone.empty()) continue;
        rows.push_back({EditText(Edit(row, 0)), std::move(phone), EditText(Edit(row, 2))});
    }
    if (rows.empty()) {
        Box(addr_texts::kNoEntryData, BoxIcon::Error);
        return;
    }
    if (PostEntries(rows)) EndWith(wxID_OK);
}

// Every entry of one post gets the same creation stamp.
bool CAddrEntryDlg::PostEntries(const std::vector<AddrJsonEntry>& entries) {
    std::vector<AddrJsonEntry> posted;
    std::vector<AddrEntryRecord> prepared;
    const std::string stamp = NowStamp();
    for (const AddrJsonEntry& entry : entries) {
        // Values are cut before they are posted, so the server and the cache agree.
        AddrEntryRecord record =
            AddrEntryRecord::Make("", m_szGroupName, stamp, entry.hpno, entry.name, entry.etc);
        posted.push_back({record.name, record.hpno, record.etc});
        prepared.push_back(std::move(record));
    }
    const std::string& id = m_pOwner->State().m_strId;
    if (PostNewEntries(m_pOwner->PostTarget(), id, m_szGroupName,
                       AddrEntryImport::PostJson(id, posted)) != 0) {
        Box(addr_texts::kPostFailed, BoxIcon::Error);
        return false;
    }
    // Only the entry cache grows here; the shown rows change only when SelectRows runs again.
    auto& cache = m_pOwner->Book().m_listEntries;
    cache.insert(cache.end(), prepared.begin(), prepared.end());
    return true;
}

}  // namespace pellora
