/*
 * Recognises an XML part stored in UTF-16 and converts it to UTF-8 with iconv, so that the
 * byte-oriented scanner can read it.
 */
#include "platform/workbook/xml_encoding.h"

#include <iconv.h>

namespace pellora::workbook {

std::string_view Utf16Form(std::string_view part) {
    if (part.size() < 2) return {};
    const auto b0 = static_cast<unsigned char>(part[0]);
    const auto b1 = static_cast<unsigned char>(part[1]);
    // Without a byte-order mark, the position of the zero byte in the first unit gives the byte
    // order: '<' then 0 is little-endian.
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == '<' && b1 == 0)) return "UTF-16LE";
    if ((b0 == 0xFE && b1 == 0xFF) || (b0 == 0 && b1 == '<')) return "UTF-16BE";
    return {};
}

bool Utf16ToUtf8(std::string_view part, std::string_view form, std::string& utf8) {
    utf8.clear();
    if (part.size() % 2 != 0) return false;
    const auto b0 = static_cast<unsigned char>(part[0]);
    // For a part that Utf16Form accepts, a first byte of 0xFF or 0xFE can only be the mark, so
    // those two bytes are dropped before conversion.
    if (b0 == 0xFF || b0 == 0xFE) part.remove_prefix(2);
    const iconv_t cd = ::iconv_open("UTF-8", std::string(form).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // UTF-8 takes at most three bytes for each 16-bit unit.
    utf8.resize(part.size() / 2 * 3);
    char* src = const_cast<char*>(part.data());
    std::size_t left = part.size();
    char* dst = utf8.data();
    std::size_t room = utf8.size();
    const std::size_t rc = ::iconv(cd, &src, &left, &dst, &room);
    ::iconv_close(cd);
    // A conversion that fails or leaves input unread clears utf8, so no partial result remains.
    if (rc == static_cast<std::size_t>(-1) || left != 0) {
        utf8.clear();
        return false;
    }
    // Unused room is trimmed: "<a/>" in UTF-16LE with a mark is 10 bytes and gets 12 bytes of
    // room, which is cut to the 4 bytes written.
    utf8.resize(utf8.size() - room);
    return true;
}

}  // namespace pellora::workbook
