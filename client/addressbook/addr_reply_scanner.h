#pragma once
// A fast read of the address book's page replies in their usual form, without building a JSON
// document: one pass over the bytes, each value seen where it lies in the reply.

#include <functional>
#include <span>
#include <string_view>

namespace pellora {

/// How a fast read of a reply ended.
enum class AddrScan {
    Read,     ///< the reply is of the usual form and every element was handed on
    Unusual,  ///< the reply holds something else: the full JSON reader must read it
};

/// The values of one element, in the order of the members asked for.
using AddrScanElement = std::function<void(std::span<const std::string_view> values)>;

/// Reads reply when it is strict JSON of exactly the form {"<id>":[{"name":"text",...},...]}:
/// one root member named id, an array of objects whose members all hold strings, spaces, tabs,
/// CR and LF between the tokens and nothing after the root, strings without control bytes and
/// with no escapes but \" \\ \/ \b \f \n \r \t. For each element in order, onElement gets the
/// decoded text of each of members (empty when the element lacks it, the last one when it
/// repeats it); other members are skipped. Anything else gives Unusual, possibly after some
/// elements were handed on; whether such a reply is valid at all is the full reader's to say.
AddrScan ScanAddrReply(std::string_view reply, std::string_view id,
                       std::span<const std::string_view> members, const AddrScanElement& onElement);

}  // namespace pellora
