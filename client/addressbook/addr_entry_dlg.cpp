#include "client/addressbook/addr_entry_dlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <ctime>
#include <vector>

#include "client/addressbook/addr_book_dlg.h"
#include "client/addressbook/addr_json.h"
#include "client/addressbook/addr_records.h"
#include "client/addressbook/addr_texts.h"

namespace pellora {
namespace {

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
    FinishLayout(grid, "입력");
}

void CAddrEntryDlg::SetGroupName(const std::string& name) {
    m_szGroupName = CutField(name, addr_width::kGroupName);
}

wxTextCtrl* CAddrEntryDlg::Edit(int row, int field) const {
    if (row < 0 || row >= kRows || field < 0 || field > 2) return nullptr;
    return m_edits[static_cast<std::size_t>(row)][static_cast<std::size_t>(field)];
}

void CAddrEntryDlg::OnOK() {
    if (!m_pOwner || !CheckLogin()) return;
    std::vector<AddrJsonEntry> posted;
    std::vector<AddrEntryRecord> prepared;
    const std::string stamp = NowStamp();
    for (int row = 0; row < kRows; ++row) {
        const std::string phone = EditText(Edit(row, 1));
        if (phone.empty()) continue;
        // Values are cut before they are posted, so the server and the cache agree.
        AddrEntryRecord record = AddrEntryRecord::Make(
            "", m_szGroupName, stamp, phone, EditText(Edit(row, 0)), EditText(Edit(row, 2)));
        posted.push_back({record.name, record.hpno, record.etc});
        prepared.push_back(std::move(record));
    }
    if (prepared.empty()) {
        Box(addr_texts::kNoEntryData, BoxIcon::Error);
        return;
    }
    const std::string& id = m_pOwner->State().m_strId;
    if (PostNewEntries(m_pOwner->PostTarget(), id, m_szGroupName,
                       WriteAddrJson(id, posted, true)) != 0) {
        Box(addr_texts::kPostFailed, BoxIcon::Error);
        return;
    }
    auto& entries = m_pOwner->Book().m_listEntries;
    entries.insert(entries.end(), prepared.begin(), prepared.end());
    EndWith(wxID_OK);
}

}  // namespace pellora
