#pragma once
// The login-in-progress window shown while a login attempt waits for its answer.

#include <wx/dialog.h>

#include <functional>

namespace pellora {

/// Modeless window "로그인 시도중....." with the text "로그인 중입니다...........", without a
/// close box. The frame keeps it in m_pLoginWaitDlg and ends it with DestroyWindow; the frame
/// writes its UI-trace line when it shows it.
class CLoginWaitDlg : public wxDialog {
  public:
    /// A window not yet created; onDestroyed runs once when it is destroyed through
    /// DestroyWindow (the frame clears m_pLoginWaitDlg there).
    explicit CLoginWaitDlg(std::function<void()> onDestroyed);

    /// Creates the window modeless with owner as its owner, centred on the owner's outer
    /// rectangle; not shown yet. False when it cannot be created.
    virtual bool Create(wxWindow* owner);

    /// Runs the destruction hook (once) and destroys the window; the object deletes itself.
    void DestroyWindow();

  private:
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    std::function<void()> m_onDestroyed;
    bool m_bDestroying = false;
};

}  // namespace pellora
