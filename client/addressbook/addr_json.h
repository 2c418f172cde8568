#pragma once
// The JSON text of the address book's "data" field, laid out as a styled JSON writer lays it
// out, with the CP949 bytes of the values passed unchanged.

#include <string>
#include <string_view>
#include <vector>

namespace pellora {

/// One entry of the "data" document.
struct AddrJsonEntry {
    std::string name;
    std::string hpno;
    std::string etc;
};

/// {"<id>": [ {"etc", "hpno", "name"} ... ]}, the members in name order; withEtc false leaves
/// "etc" out (moves and deletions). Three blanks per level, a line break at the end.
std::string WriteAddrJson(const std::string& id, const std::vector<AddrJsonEntry>& entries,
                          bool withEtc);

/// A JSON string literal of the bytes: quotation mark, backslash and control bytes escaped,
/// every other byte unchanged.
std::string QuoteJsonBytes(std::string_view bytes);

}  // namespace pellora
