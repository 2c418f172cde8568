/*
 * Builds each page's request target with BuildTarget from a page name and its query pairs. Every
 * page sends mode=stat_acc and the user id as cid, and the delete page also sends the number as
 * callback.
 */
#include "client/account/view_pages.h"

#include "platform/http_get.h"

namespace pellora {

std::string BalancePage(const std::string& id) {
    return BuildTarget("ClientStatview.jsp", {{"mode", "stat_acc"}, {"cid", id}});
}

std::string CallbackListPage(const std::string& id) {
    return BuildTarget("Rcvcallbackview.jsp", {{"mode", "stat_acc"}, {"cid", id}});
}

std::string CallbackDetailPage(const std::string& id) {
    return BuildTarget("Rcvcallbackviewdetail.jsp", {{"mode", "stat_acc"}, {"cid", id}});
}

std::string DeleteCallbackPage(const std::string& id, const std::string& number) {
    return BuildTarget("delcallback.jsp",
                       {{"mode", "stat_acc"}, {"cid", id}, {"callback", number}});
}

}  // namespace pellora
