#pragma once
// The five forms of the main window's title.

#include <string>

namespace pellora {

/// Builds the main window's titles around the home-page host. Inputs id and version are CP949
/// bytes; every result is display text (UTF-8).
class TitleFormat {
  public:
    /// Titles showing homeHost (ASCII host name).
    explicit TitleFormat(std::string homeHost);

    /// When the window is created: "퀼렛 [" host "]".
    std::string Created() const;
    /// After an accepted login: " 퀼렛 [" host "]  - 아이디 : [id] Ver - version ".
    std::string LoggedIn(const std::string& id, const std::string& version) const;
    /// After the reject lists were counted:
    /// " 퀼렛 [" host "] - 아이디 : [id] Ver - version ::수신거부 데이터 [total] 개".
    std::string RejectCounted(const std::string& id, const std::string& version, int total) const;
    /// When the server closed the login connection: " 퀼렛 [" host "]".
    std::string ServerClosed() const;
    /// After logout and at exit: " 퀼렛 [" host "] ".
    std::string LoggedOut() const;

  private:
    std::string m_host;
};

}  // namespace pellora
