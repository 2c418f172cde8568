#pragma once
// The LMS editor's palette: its symbols go into the editor's body.

#include "client/compose/special_char_editor_palette.h"

namespace pellora {

class CLMSEditDlg;

/// The LMS palette, opened by the editor's 특수문자 one palette height below the editor's
/// client-area corner. Before each symbol it clears the body's placeholder.
class CLMSSpecialCharDlg : public EditorSpecialCharPalette<CLMSEditDlg> {
  public:
    static constexpr int kTemplateId = 269;

    CLMSSpecialCharDlg();

  protected:
    wxTextCtrl* TargetText() const override;
};

}  // namespace pellora
