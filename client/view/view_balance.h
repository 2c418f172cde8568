#pragma once
// The main view's balance, unit prices and callback numbers, read from the web server.

#include <string>

namespace pellora {

class CPellora2View;

/// Fills the balance labels and the callback-number list of the view from its pages, and opens
/// the callback dialog.
class ViewBalance {
  public:
    explicit ViewBalance(CPellora2View& view) : m_view(view) {}

    /// Reads object from host into the view's m_strHttpReply; false when no response arrived or
    /// the status was 400 or more.
    bool HttpGet(const std::string& host, const std::string& object);
    /// 잔액새로고침: the balance page into the three labels.
    void OnRefreshBalance();
    /// The callback numbers into the list 1013, none chosen.
    void RefreshCallbackList();
    /// Empties the three labels and the callback list (logout).
    void ClearBalance();
    /// 회신번호관리: the callback dialog, when logged in.
    void OnCallbackManage();

  private:
    CPellora2View& m_view;
};

}  // namespace pellora
