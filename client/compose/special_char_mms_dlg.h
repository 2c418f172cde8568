#pragma once
// The MMS editor's palette: its symbols go into the body edit of the editor's compose pane.

#include "client/compose/special_char_editor_palette.h"

namespace pellora {

class CMMSEditDlg;

/// The MMS palette, opened by the editor's 특수문자 one palette height below the editor's
/// client-area corner. Before each symbol it clears the compose pane's body placeholder.
class CMMSSpecialCharDlg : public EditorSpecialCharPalette<CMMSEditDlg> {
  public:
    static constexpr int kTemplateId = 280;

    CMMSSpecialCharDlg();

  protected:
    wxTextCtrl* TargetText() const override;
};

}  // namespace pellora
