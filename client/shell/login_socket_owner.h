#pragma once
// What the login connection asks of its owner, the main frame.

#include "client/shell/shared_state.h"
#include "platform/message_box.h"

namespace pellora {

class CLoginSocket;

/// The calls of CLoginSocket into the main frame. Every call runs on the UI thread, from inside
/// one of the socket's event handlers; OnLoginSucceeded, RefreshBalance and the boxes may run
/// nested event loops.
///
/// Lifetime contract: the frame creates the socket with `new` and keeps it in m_pSocket. When
/// the socket ends the connection itself it first closes it, then calls DetachSocket (the frame
/// only forgets the pointer), then shows its box; it deletes itself once its outermost event
/// handler has returned. The frame ends a connection (logout, exit, a new login) with
/// CLoginSocket::Release(), never with delete.
class LoginSocketOwner {
  public:
    virtual ~LoginSocketOwner() = default;

    /// The shared state the socket reads and writes: m_bLogin, m_strId, m_strPasswd (the login
    /// request), m_szReplyField1, m_szLoginValue, m_szLoginText (an accepted reply), m_szWorkDir
    /// (the system log).
    virtual SharedState& State() = 0;

    /// Destroys the login-in-progress window when it is open (CloseLoginWait).
    virtual void CloseLoginWait() = 0;

    /// Sets the window title to its login form (m_strId, m_szVersion).
    virtual void SetLoginTitle() = 0;

    /// Sets the window title to its server-close form.
    virtual void SetServerCloseTitle() = 0;

    /// The work after an accepted login: balance, reject count and title, callback numbers,
    /// notice window. Called after m_bLogin, the record values and the login title are set.
    virtual void OnLoginSucceeded() = 0;

    /// A send run succeeded: the main view (form 101) reloads its balance.
    virtual void RefreshBalance() = 0;

    /// The socket has closed its connection: set m_pSocket to NULL if it points to socket. Must
    /// not delete it (it deletes itself after its handler has returned).
    virtual void DetachSocket(CLoginSocket& socket) = 0;

    /// The service that shows the socket's boxes (all free: no owner window).
    virtual MessageBoxService& Boxes() = 0;
};

}  // namespace pellora
