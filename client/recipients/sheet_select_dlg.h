#pragma once
// The sheet chooser of the Excel import: the workbook's sheet names, one chosen by a double
// click.

#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/longlong.h>

#include <array>
#include <string>

class wxListBox;
class wxCommandEvent;
class wxKeyEvent;

namespace pellora {

/// The owner's members the chooser reads and sets (the main view's).
struct SheetChoice {
    const std::array<std::string, 20>& sheetNames;  ///< m_aSheetNames (CP949)
    const int& sheetCount;                          ///< m_nSheetCount
    int& sheet;              ///< m_nSheet, set to the chosen sheet (1 = first)
    std::string& sheetName;  ///< m_strSheetName, set to its name
};

/// Dialog 151: a list of sheet names; a double click chooses one and ends with OK, every other
/// way of ending (Enter, Esc, the close box) cancels and leaves the owner's choice alone.
class CSheetSelectDlg : public wxDialog {
  public:
    /// Dialog and list box id.
    static constexpr int kTemplateId = 151;
    static constexpr int kSheetListId = 1028;

    /// The dialog without a parent window.
    CSheetSelectDlg();

    /// The owner whose sheet names are offered and whose choice is set.
    void SetOwner(const SheetChoice& owner);

    /// Fills the list with the owner's sheet names 1 to m_nSheetCount in order.
    void OnInitDialog();

    /// A double click on a name: the owner's sheet and name become it; ends with OK.
    void OnDblclkSheetList(int index);

    /// The list box.
    wxListBox* SheetList() const { return m_listSheets; }

  protected:
    /// A chooser of the same behaviour under another parent, id and caption (UTF-8), its
    /// client area size in dialog units.
    CSheetSelectDlg(wxWindow* parent, int templateId, const char* caption,
                    const wxSize& dialogUnits);

  private:
    // A double click: two presses at most kDoubleClickMs apart, the list's activation at most
    // kActivationMs after the second.
    static constexpr long kDoubleClickMs = 1000;
    static constexpr long kActivationMs = 150;

    void Build();
    void OnKey(wxKeyEvent& event);
    void Cancel();

    wxListBox* m_listSheets = nullptr;
    // The owner's members (from SetOwner).
    const std::array<std::string, 20>* m_pNames = nullptr;
    const int* m_pCount = nullptr;
    int* m_pSheet = nullptr;
    std::string* m_pSheetName = nullptr;
    bool m_bEnded = false;
    wxLongLong m_lastPressAt = 0;      // local times in ms of the last two mouse presses
    wxLongLong m_previousPressAt = 0;  // on the list
};

}  // namespace pellora
