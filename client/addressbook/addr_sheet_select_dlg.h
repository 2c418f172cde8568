#pragma once
// ":::: 엑셀시트선택": the sheet of a workbook whose rows the add-entries dialog imports.

#include <string>

#include "client/recipients/sheet_select_dlg.h"

namespace pellora {

class CAddrEntryDlg;

/// Dialog 298: the owner's sheet names in a list; a double click on a name sets the owner's
/// m_nSheetIndex (1 = first) and ends with OK; Enter, Esc and the close box cancel.
class CAddrSheetSelectDlg : public CSheetSelectDlg {
  public:
    /// Dialog id.
    static constexpr int kTemplateId = 298;

    /// The chooser over the add-entries dialog (its parent window).
    explicit CAddrSheetSelectDlg(wxWindow* parent);

    /// The add-entries dialog whose sheet names are offered and whose choice is set.
    void SetOwner(CAddrEntryDlg* owner);

  private:
    std::string m_strChosenName;  // the chosen sheet's name, unused by the owner
};

}  // namespace pellora
