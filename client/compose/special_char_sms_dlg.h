#pragma once
// The main view's palette: its symbols go into the SMS text.

#include "client/compose/special_char_palette.h"

namespace pellora {

class CPellora2View;

/// The SMS palette, opened by the main view's 특수문자 at the view's top-left corner. It keeps
/// typing into the SMS text whatever message type is chosen.
class CSMSSpecialCharDlg : public SpecialCharPalette {
  public:
    static constexpr int kTemplateId = 177;

    CSMSSpecialCharDlg();

    /// The view whose SMS text the palette types into (set right after Create).
    void SetOwner(CPellora2View* owner) { m_pOwner = owner; }

    CPellora2View* m_pOwner = nullptr;  ///< not owned

  protected:
    wxTextCtrl* TargetText() const override;
    void OwnerClosed() override;
};

}  // namespace pellora
