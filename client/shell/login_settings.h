#pragma once
// The remembered login in Env.cfg, section LOGIN.

#include <string>

namespace pellora {

/// The four values of section LOGIN as the login dialog uses them (CP949 bytes).
struct RememberedLogin {
    std::string m_szSavedId;      ///< ID, at most 19 bytes
    std::string m_szIdCheck;      ///< IDCHECK, at most 4 bytes; default "N"
    std::string m_szSavedPasswd;  ///< PASSWD unprotected, at most 19 bytes
    std::string m_szPassCheck;    ///< PASSCHECK, at most 4 bytes; default "N"

    /// The id is offered: IDCHECK is exactly "Y".
    bool IdRemembered() const { return m_szIdCheck == "Y"; }
    /// The password is offered: PASSCHECK is exactly "Y".
    bool PasswdRemembered() const { return m_szPassCheck == "Y"; }
};

/// Reads and writes the remembered login of one Env.cfg. The password is stored only in
/// protected form; a value without the protection prefix (written in clear by an earlier
/// client) is taken as the password itself.
class LoginSettings {
  public:
    /// The settings of the file at envPath (need not exist).
    explicit LoginSettings(std::string envPath);

    /// Reads ID, IDCHECK, PASSWD, PASSCHECK (defaults "", "N", "", "N"). A protected PASSWD that
    /// cannot be opened counts as not remembered: empty password and PASSCHECK "N".
    RememberedLogin Load() const;

    /// Writes, in this order, ID and IDCHECK (the id and "Y", or "0000" and "N"), PASSWD and
    /// PASSCHECK (the protected password and "Y", or "0000" and "N"). When the password cannot
    /// be protected it is not remembered ("0000", "N"). False when a write failed.
    bool Save(const std::string& id, bool saveId, const std::string& passwd, bool savePasswd) const;

  private:
    std::string m_envPath;
};

}  // namespace pellora
