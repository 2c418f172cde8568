#pragma once
// What the special-character palettes share: the modeless window of 80 symbol buttons that
// types a symbol into its owner's text at the caret.

#include <wx/dialog.h>

#include <array>
#include <string>

#include "client/compose/special_char_table.h"
#include "client/view/view_popup.h"

namespace pellora {

class CHoverButton;

/// A palette captioned "특수문자 입력창": 8 rows of 10 symbol buttons. A click types the
/// button's symbol into its owner's text at the caret, replacing its selection; counting and
/// cutting stay with the target's owner. Enter and Esc do nothing; the close box closes it and
/// tells the owner. Destroyed with its parent's window, it tells nobody (the owner is going too).
class SpecialCharPalette : public wxDialog, public ViewPopup {
  public:
    /// Pixels per dialog unit of the palette's template (its font gives 2 in both directions).
    static constexpr int kUnit = 2;
    /// Client size of the template in dialog units.
    static constexpr int kWidthUnits = 110;
    static constexpr int kHeightUnits = 92;

    ~SpecialCharPalette() override;

    /// Creates the hidden palette as a pop-up owned by parent, at the top-left corner of the
    /// parent's client area, with its buttons drawn and sized.
    virtual bool Create(wxWindow* parent);

    /// Shows the palette at the place Create gave it (or hides it).
    bool Show(bool show = true) override;

    // ViewPopup.
    void BringToFront() override;
    void DestroyPopup() override;

    /// The click of the button at index: the symbol goes into the target at its caret.
    void OnSymbolButton(int index);

    /// The symbol buttons in template order.
    std::array<CHoverButton*, kSpecialCharCount> m_btnSymbols{};

  protected:
    /// A palette built from the template of that id.
    explicit SpecialCharPalette(int templateId);

    /// Types a symbol (CP949) into the owner's text at its caret.
    virtual void TypeSymbol(const std::string& cp949Symbol) = 0;
    /// Tells the owner that its palette goes away (the owner clears its pointer).
    virtual void OwnerClosed() = 0;
    /// The last step of Create, before the palette is shown.
    virtual void OnInitDialog() {}
    /// Moves the palette down by its own height, so that its top edge lies where its bottom
    /// edge was.
    void MoveBelowItself();

  private:
    void BuildButtons();
    void OnKeyHook(wxKeyEvent& event);

    int m_templateId;
    bool m_bClosing = false;
};

}  // namespace pellora
