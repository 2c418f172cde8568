#pragma once
// Request targets of the web-server pages the main view and its callback dialog use.

#include <string>

namespace pellora {

/// The balance page of a user.
std::string BalancePage(const std::string& id);
/// The callback numbers of a user.
std::string CallbackListPage(const std::string& id);
/// The callback numbers of a user with their registration dates.
std::string CallbackDetailPage(const std::string& id);
/// Deletes one callback number of a user.
std::string DeleteCallbackPage(const std::string& id, const std::string& number);
/// The post that saves an SMS message.
inline constexpr const char* kSaveSmsPage = "/setsmsmsg.jsp";

}  // namespace pellora
