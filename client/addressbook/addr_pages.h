#pragma once
// Request targets of the address book's two pages.

#include <string>

namespace pellora {

/// The groups of a user ("/getaddrgroup.jsp?cid=<id>", the id percent-encoded).
std::string AddrGroupPage(const std::string& id);
/// The entries of a user ("/getaddrdata.jsp?cid=<id>").
std::string AddrEntryPage(const std::string& id);

}  // namespace pellora
