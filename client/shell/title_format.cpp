/*
 * Builds each window title by plain concatenation around the stored host. id and version pass
 * through cp949::ToUtf8, so every result is UTF-8, while the host is appended unchanged.
 */
#include "client/shell/title_format.h"

#include <utility>

#include "platform/cp949.h"

namespace pellora {

TitleFormat::TitleFormat(std::string homeHost) : m_host(std::move(homeHost)) {}

std::string TitleFormat::Created() const { return "퀼렛 [" + m_host + "]"; }

std::string TitleFormat::LoggedIn(const std::string& id, const std::string& version) const {
    return " 퀼렛 [" + m_host + "]  - 아이디 : [" + cp949::ToUtf8(id) + "] Ver - " +
           cp949::ToUtf8(version) + " ";
}

std::string TitleFormat::RejectCounted(const std::string& id, const std::string& version,
                                       int total) const {
    // total is printed in decimal by std::to_string, so 0 or a negative count shows as it is;
    // total 12 gives "[12] 개".
    return " 퀼렛 [" + m_host + "] - 아이디 : [" + cp949::ToUtf8(id) + "] Ver - " +
           cp949::ToUtf8(version) + " ::수신거부 데이터 [" + std::to_string(total) + "] 개";
}

std::string TitleFormat::ServerClosed() const { return " 퀼렛 [" + m_host + "]"; }

std::string TitleFormat::LoggedOut() const { return " 퀼렛 [" + m_host + "] "; }

}  // namespace pellora
