#pragma once
// The main view's form: builds its controls into the view and exchanges the form's values with
// them.

#include <array>
#include <string>
#include <vector>

#include "client/form/main_view_form.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace pellora {

class CPellora2View;

/// Lays out the form's controls in the view, sets the view's named controls (m_grid,
/// m_editMessage ...), keeps the others, and writes the form to them or reads them back.
class ViewFormControls {
  public:
    explicit ViewFormControls(CPellora2View& view) : m_view(view) {}

    /// Builds every control of the form into the view, with its fonts and colours.
    void Build();
    /// Values the user changes are read into the form at once.
    void BindValueReads();
    /// Writes the form to the controls (save false) or reads the controls into it.
    void Exchange(bool save);
    /// The message type whose radio is chosen.
    int ChosenType() const;
    /// The message type radios, in type order.
    const std::array<wxRadioButton*, 3>& TypeRadios() const { return m_radioType; }

  private:
    // A drop-down list and the form state it shows.
    struct ComboLink {
        ComboState MainViewForm::*state;
        wxChoice* control;
        std::vector<std::string> shown;  // the items last written to the control
    };

    wxSizer* BuildTopStrip();
    wxSizer* BuildFileBox();
    wxSizer* BuildBalanceBox();
    wxSizer* BuildOptions();
    wxSizer* BuildGroups();
    wxSizer* BuildMessage();
    wxSizer* BuildActions();
    void SetFontsAndColours();
    void ReadControls();
    void WriteControls();
    wxChoice* Choice(wxWindow* parent, int id, ComboState MainViewForm::*state, int width);

    CPellora2View& m_view;
    std::vector<ComboLink> m_combos;
    wxRadioButton* m_radioImmediate = nullptr;
    wxRadioButton* m_radioReserved = nullptr;
    std::array<wxRadioButton*, 3> m_radioType{};
    wxCheckBox* m_checkSplit = nullptr;
    std::array<wxCheckBox*, 4> m_checkCombine{};
    wxCheckBox* m_checkDedupe = nullptr;
    wxCheckBox* m_checkOwnReject = nullptr;
    wxTextCtrl* m_editSheetName = nullptr;
    wxTextCtrl* m_editDelimiter = nullptr;
    wxTextCtrl* m_editSendFrom = nullptr;
    wxTextCtrl* m_editSendTo = nullptr;
};

}  // namespace pellora
