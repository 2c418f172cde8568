/*
 * Turns a page kind and a user id into a full address. Target picks the page's script and query
 * pairs, WebPageAddress prefixes scheme, host and any non-default port, and the short overload
 * takes host and port from the settings.
 */
#include "client/shell/web_page_address.h"

#include "platform/http_get.h"
#include "platform/settings.h"

namespace pellora {

namespace {

std::string Target(WebPage page, const std::string& userId) {
    switch (page) {
        case WebPage::Results:
            return BuildTarget("ClientStatMgrd.jsp", {{"mode", "init"}, {"cid", userId}});
        case WebPage::Reserved:
            return BuildTarget("view_reservedata.jsp",
                               {{"mode", "view_rsv_client"}, {"cid", userId}});
        case WebPage::Charge:
            return BuildTarget("ClientStatMgr.jsp", {{"mode", "view_acc_client"}, {"cid", userId}});
        case WebPage::Notice:
            return BuildTarget("ClientNoticeReader.jsp", {{"mode", "init"}, {"kind", "smsadmin"}});
        case WebPage::UserInfo:
            return BuildTarget("ClientUserinit.jsp", {{"mode", "init"}, {"cid", userId}});
    }
    // Reached only for a value outside the five enumerators; the bare root path is used then.
    return "/";
}

}  // namespace

std::string WebPageAddress(WebPage page, const std::string& host, int port,
                           const std::string& userId) {
    std::string address = "http://" + host;
    if (port != 80) address += ":" + std::to_string(port);
    return address + Target(page, userId);
}

std::string WebPageAddress(WebPage page, const std::string& userId) {
    return WebPageAddress(page, settings::ServiceHost(), settings::WebPort(), userId);
}

std::string HomePageAddress(const std::string& homeHost) { return "http://" + homeHost + "/"; }

}  // namespace pellora
