#pragma once
// The about box.

#include <wx/dialog.h>

namespace pellora {

/// "Pellora2 정보": the icon, "Pellora2 버전 1.0" and "확인" (also Enter and Esc).
class CAboutDlg : public wxDialog {
  public:
    /// The box owned by parent; run it with ShowModal().
    explicit CAboutDlg(wxWindow* parent);
};

}  // namespace pellora
