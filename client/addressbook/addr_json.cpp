/*
 * Writes the address book's "data" JSON by hand so that values keep their CP949 bytes.
 * QuoteJsonBytes escapes each value and WriteAddrJson lays out the array.
 */
#include "client/addressbook/addr_json.h"

#include "platform/json_escape.h"

namespace pellora {

std::string QuoteJsonBytes(std::string_view bytes) {
    std::string out = "\"";
    for (const char c : bytes) AppendJsonEscaped(out, c);
    out += '"';
    return out;
}

std::string WriteAddrJson(const std::string& id, const std::vector<AddrJsonEntry>& entries,
                          bool withEtc) {
    // Indents for the three nesting levels: 3, 6 and 9 blanks.
    const std::string in1(3, ' '), in2(6, ' '), in3(9, ' ');
    std::string out = "{\n" + in1 + QuoteJsonBytes(id) + " : ";
    if (entries.empty()) {
        out += "[]\n}\n";
        return out;
    }
    out += "[\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AddrJsonEntry& e = entries[i];
        out += in2 + "{\n";
        if (withEtc) out += in3 + "\"etc\" : " + QuoteJsonBytes(e.etc) + ",\n";
        out += in3 + "\"hpno\" : " + QuoteJsonBytes(e.hpno) + ",\n";
        out += in3 + "\"name\" : " + QuoteJsonBytes(e.name) + "\n";
        out += in2 + "}";
        // A comma goes only between elements: of two entries, the first closes with ",\n" and the
        // last with "\n".
        out += i + 1 < entries.size() ? ",\n" : "\n";
    }
    out += in1 + "]\n}\n";
    return out;
}

}  // namespace pellora
