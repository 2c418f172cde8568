#pragma once
// The LMS editor's palette: its symbols go into the editor's body.

#include "client/compose/special_char_palette.h"

namespace pellora {

class CLMSEditDlg;

/// The LMS palette, opened by the editor's 특수문자 one palette height below the editor's
/// client-area corner. Before each symbol it clears the body's placeholder.
class CLMSSpecialCharDlg : public SpecialCharPalette {
  public:
    static constexpr int kTemplateId = 269;

    CLMSSpecialCharDlg();

    /// The editor whose body the palette types into (set right after Create).
    void SetOwner(CLMSEditDlg* owner) { m_pOwner = owner; }
    /// A body still showing its placeholder is emptied and counts as edited.
    void ClearPlaceholder();

    CLMSEditDlg* m_pOwner = nullptr;  ///< not owned

  protected:
    wxTextCtrl* TargetText() const override;
    void BeforeInsert() override { ClearPlaceholder(); }
    void OwnerClosed() override;
    void OnInitDialog() override { MoveBelowItself(); }
};

}  // namespace pellora
