/*
 * Builds the two GET targets of the address book, each passing the user id as the "cid" query
 * parameter.
 */
#include "client/addressbook/addr_pages.h"

#include "platform/http_get.h"

namespace pellora {

std::string AddrGroupPage(const std::string& id) {
    return BuildTarget("getaddrgroup.jsp", {{"cid", id}});
}

std::string AddrEntryPage(const std::string& id) {
    return BuildTarget("getaddrdata.jsp", {{"cid", id}});
}

}  // namespace pellora
