#pragma once
// The main view's palette: its symbols go into the SMS text.

#include "client/compose/special_char_palette.h"

namespace pellora {

class MainViewHost;

/// The SMS palette, opened by the main view's 특수문자 at the view's top-left corner. It keeps
/// typing into the SMS text whatever message type is chosen.
class CSMSSpecialCharDlg : public SpecialCharPalette {
  public:
    static constexpr int kTemplateId = 177;

    CSMSSpecialCharDlg();

    /// The view whose SMS text the palette types into (set right after Create).
    void SetOwner(MainViewHost* owner) { m_pOwner = owner; }

    MainViewHost* m_pOwner = nullptr;  ///< not owned

  protected:
    void TypeSymbol(const std::string& cp949Symbol) override;
    void OwnerClosed() override;
};

}  // namespace pellora
