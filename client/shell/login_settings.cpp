#include "client/shell/login_settings.h"

#include <optional>
#include <utility>

#include "platform/cp949.h"
#include "platform/profile.h"
#include "platform/protect.h"

namespace pellora {

namespace {

constexpr const char* kSection = "LOGIN";
constexpr const char* kPlaceholder = "0000";
// Read sizes of the buffers (a read of N keeps N - 1 bytes).
constexpr std::size_t kIdBuffer = 20;
constexpr std::size_t kCheckBuffer = 5;
constexpr std::size_t kPasswdBuffer = 20;
// A protected value of a 16-byte password is 79 characters; longer values are not ours.
constexpr std::size_t kProtectedBuffer = 512;

}  // namespace

LoginSettings::LoginSettings(std::string envPath) : m_envPath(std::move(envPath)) {}

RememberedLogin LoginSettings::Load() const {
    const Profile profile(m_envPath);
    RememberedLogin login;
    login.m_szSavedId = profile.GetString(kSection, "ID", "", kIdBuffer);
    login.m_szIdCheck = profile.GetString(kSection, "IDCHECK", "N", kCheckBuffer);
    const std::string stored = profile.GetString(kSection, "PASSWD", "", kProtectedBuffer);
    login.m_szPassCheck = profile.GetString(kSection, "PASSCHECK", "N", kCheckBuffer);
    const std::optional<std::string> plain = protect::Unprotect(stored);
    if (plain) {
        const std::string_view cut = cp949::CutBytes(*plain, kPasswdBuffer - 1);
        login.m_szSavedPasswd.assign(cut.data(), cut.size());
    } else {
        login.m_szSavedPasswd.clear();
        login.m_szPassCheck = "N";
    }
    return login;
}

bool LoginSettings::Save(const std::string& id, bool saveId, const std::string& passwd,
                         bool savePasswd) const {
    Profile profile(m_envPath);
    std::string sealed = savePasswd ? protect::Protect(passwd) : std::string();
    const bool remember = savePasswd && !sealed.empty();
    // One save: the file holds the new four values or the old ones.
    return profile.WriteStrings(kSection, {{"ID", saveId ? id : kPlaceholder},
                                           {"IDCHECK", saveId ? "Y" : "N"},
                                           {"PASSWD", remember ? sealed : kPlaceholder},
                                           {"PASSCHECK", remember ? "Y" : "N"}});
}

}  // namespace pellora
