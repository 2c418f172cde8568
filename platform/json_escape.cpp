#include "platform/json_escape.h"

#include <cstdio>

namespace pellora {

void AppendJsonEscaped(std::string& out, char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        default:
            break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
        char code[8];
        // The escape is six characters plus the terminator, which fits in the 8-byte buffer.
        std::snprintf(code, sizeof code, "\\u%04x", byte);
        out += code;
        return;
    }
    out += c;
}

}  // namespace pellora
