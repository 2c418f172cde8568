#pragma once
// The common ground of the address book's small change dialogs: caption, font, Enter and Esc
// dropped, the close box as 취소, and how they end.

#include <wx/dialog.h>

#include <string>

#include "platform/message_box.h"

class wxTextCtrl;

namespace pellora {

class CAddrBookDlg;

/// A small modal dialog opened by the address-book manager.
class AddrChildDlg : public wxDialog {
  public:
    /// The dialog with the caption (UTF-8); its buttons are added by the subclass.
    AddrChildDlg(wxWindow* parent, const char* caption);

    /// The manager that opened the dialog (not owned).
    void SetOwner(CAddrBookDlg* owner) { m_pOwner = owner; }
    /// Ends the dialog with code (also outside a modal run, for tests).
    void EndWith(int code);
    /// Whether the dialog has ended outside a modal run.
    bool Ended() const { return m_bEnded; }

    /// 취소 and the close box.
    void OnCancel() { EndWith(wxID_CANCEL); }
    /// The default button.
    virtual void OnOK() = 0;

  protected:
    /// Shows a box owned by this dialog through the manager's box service.
    BoxResult Box(const std::string& text, BoxIcon icon);
    /// Whether the user is logged in; when not, the login box, and the dialog ends with
    /// wxID_CANCEL.
    bool CheckLogin();
    /// Adds the two buttons (ok text, 취소) under the content and fits the dialog.
    void FinishLayout(wxSizer* content, const char* okText);
    /// The CP949 text of an edit.
    static std::string EditText(const wxTextCtrl* edit);

    CAddrBookDlg* m_pOwner = nullptr;

  private:
    bool m_bEnded = false;
};

}  // namespace pellora
