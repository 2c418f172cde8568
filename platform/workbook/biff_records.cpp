/*
 * Splits a BIFF stream into records, each a 16-bit type, a 16-bit length and that many bytes, and
 * gathers the CONTINUE records after a record into one BiffRecord whose views point into the
 * caller's stream. BiffCursor reads little-endian fields and strings across that record's parts as
 * if they were one sequence. It steps to the next CONTINUE part whenever the current one runs out,
 * and it fails instead of reading past the last part. Strings are decoded to UTF-8 and then turned
 * into CP949, and byte strings in other code pages go through iconv.
 */
#include "platform/workbook/biff_records.h"

#include <iconv.h>

#include <algorithm>

#include "platform/cp949.h"
#include "platform/workbook/little_endian.h"

namespace pellora::workbook {

namespace {

constexpr std::uint16_t kContinue = 0x003C;
constexpr std::size_t kRecordHead = 4;

// Option flags of a 1997-format string.
constexpr std::uint8_t kWide = 0x01;
constexpr std::uint8_t kExtended = 0x04;
constexpr std::uint8_t kRich = 0x08;

}  // namespace

// Example: at m_at 100, a header of length 10 yields data bytes 104 to 113 and moves m_at to 114,
// where any CONTINUE headers are taken too. A header that does not fit ends the walk without
// damage. A body that does not fit sets m_damaged and leaves m_at at that header.
bool BiffWalker::Next(BiffRecord& record) {
    auto head = [this](std::size_t at, std::uint16_t& type, std::uint16_t& length) {
        if (at + kRecordHead > m_stream.size()) return false;
        type = Le16(m_stream, at);
        length = Le16(m_stream, at + 2);
        return true;
    };
    std::uint16_t type = 0, length = 0;
    if (!head(m_at, type, length)) {
        // Padding after the last record is no record.
        return false;
    }
    if (m_at + kRecordHead + length > m_stream.size()) {
        m_damaged = true;
        return false;
    }
    record.type = type;
    record.data = m_stream.substr(m_at + kRecordHead, length);
    record.continues.clear();
    m_at += kRecordHead + length;
    // Only records of type kContinue directly after the record join it; the first record of
    // another type stays for the next call.
    while (head(m_at, type, length) && type == kContinue) {
        if (m_at + kRecordHead + length > m_stream.size()) {
            m_damaged = true;
            return false;
        }
        record.continues.push_back(m_stream.substr(m_at + kRecordHead, length));
        m_at += kRecordHead + length;
    }
    return true;
}

int BiffWalker::PeekType() const {
    if (m_at + kRecordHead > m_stream.size()) return -1;
    return Le16(m_stream, m_at);
}

BiffCursor::BiffCursor(const BiffRecord& record, std::size_t skip) : m_record(record) {
    Skip(skip);
}

// The loop passes over empty parts and returns false only when every part from the position on is
// used up.
bool BiffCursor::Byte(unsigned char& c) {
    for (;;) {
        const std::string_view part = m_part == 0 ? m_record.data : m_record.continues[m_part - 1];
        if (m_at < part.size()) {
            c = static_cast<unsigned char>(part[m_at++]);
            return true;
        }
        if (m_part >= m_record.continues.size()) return false;
        ++m_part;
        m_at = 0;
    }
}

bool BiffCursor::AtEnd() const {
    const std::string_view part = m_part == 0 ? m_record.data : m_record.continues[m_part - 1];
    if (m_at < part.size()) return false;
    for (std::size_t k = m_part; k < m_record.continues.size(); ++k) {
        if (!m_record.continues[k].empty()) return false;
    }
    return true;
}

bool BiffCursor::U8(std::uint8_t& v) {
    unsigned char c;
    if (!Byte(c)) return false;
    v = c;
    return true;
}

bool BiffCursor::U16(std::uint16_t& v) {
    unsigned char a, b;
    if (!Byte(a) || !Byte(b)) return false;
    // The low byte comes first, so 34 12 reads as 0x1234, even when the two bytes lie in different
    // parts.
    v = static_cast<std::uint16_t>(a | b << 8);
    return true;
}

bool BiffCursor::U32(std::uint32_t& v) {
    std::uint16_t a, b;
    if (!U16(a) || !U16(b)) return false;
    v = static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 16;
    return true;
}

// Moves as far as count allows in the current part before stepping on. Running out leaves the
// cursor at the last part's end, so every later read fails; a constructor skip past the end shows
// itself that way.
bool BiffCursor::Skip(std::size_t count) {
    while (count > 0) {
        const std::string_view part = m_part == 0 ? m_record.data : m_record.continues[m_part - 1];
        const std::size_t take = std::min(count, part.size() - m_at);
        m_at += take;
        count -= take;
        if (count == 0) break;
        if (m_part >= m_record.continues.size()) return false;
        ++m_part;
        m_at = 0;
    }
    return true;
}

bool BiffCursor::Characters(std::size_t count, bool wide, std::string& utf8, bool& ascii) {
    for (std::size_t i = 0; i < count;) {
        const std::string_view part = m_part == 0 ? m_record.data : m_record.continues[m_part - 1];
        if (m_at == part.size()) {
            // The characters go on in the next CONTINUE, which starts with their width.
            if (m_part >= m_record.continues.size()) return false;
            ++m_part;
            m_at = 0;
            std::uint8_t flags;
            if (!U8(flags)) return false;
            wide = (flags & kWide) != 0;
            continue;
        }
        // The run of characters in this record, at once.
        const std::size_t width = wide ? 2 : 1;
        // take counts the whole characters that fit in the part: 5 bytes left with wide set allow
        // 2.
        const std::size_t take = std::min(count - i, (part.size() - m_at) / width);
        if (take == 0) return false;  // half a character before the record's end
        const auto* p = reinterpret_cast<const unsigned char*>(part.data() + m_at);
        for (std::size_t k = 0; k < take; ++k) {
            char32_t cp = wide ? static_cast<char32_t>(p[2 * k] | p[2 * k + 1] << 8) : p[k];
            if (cp < 0x80) {
                utf8.push_back(static_cast<char>(cp));
                continue;
            }
            ascii = false;
            // A pair is joined only when both halves lie in this run. D83D then DE00 give 0x10000
            // + (0x3D << 10) + 0x200 = 0x1F600. In any other case the unit goes to AppendUtf8 as
            // it is.
            if (wide && cp >= 0xD800 && cp <= 0xDBFF && k + 1 < take) {
                const auto low = static_cast<char32_t>(p[2 * k + 2] | p[2 * k + 3] << 8);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    ++k;
                }
            }
            cp949::AppendUtf8(utf8, cp);
        }
        m_at += take * width;
        i += take;
    }
    return true;
}

bool BiffCursor::Length(int lengthBytes, std::uint16_t& count) {
    if (lengthBytes != 1) return U16(count);
    std::uint8_t c;
    if (!U8(c)) return false;
    count = c;
    return true;
}

// The parts come in their stored order: count, flags, the run count when kRich is set, the
// extended size when kExtended is set, the characters, then 4 bytes per run and the extended
// bytes, both passed over.
bool BiffCursor::UnicodeString(int lengthBytes, std::string& out) {
    std::uint16_t count = 0;
    if (!Length(lengthBytes, count)) return false;
    std::uint8_t flags;
    if (!U8(flags)) return false;
    std::uint16_t runs = 0;
    std::uint32_t extended = 0;
    if ((flags & kRich) != 0 && !U16(runs)) return false;
    if ((flags & kExtended) != 0 && !U32(extended)) return false;
    std::string utf8;
    utf8.reserve(count);
    bool ascii = true;
    if (!Characters(count, (flags & kWide) != 0, utf8, ascii)) return false;
    if (!Skip(4u * runs) || !Skip(extended)) return false;
    // ASCII text is the same in UTF-8 and CP949, so only text with other characters is converted.
    out = ascii ? std::move(utf8) : cp949::FromUtf8(utf8);
    return true;
}

bool BiffCursor::ByteString(int lengthBytes, unsigned codePage, std::string& out) {
    std::uint16_t count = 0;
    if (!Length(lengthBytes, count)) return false;
    std::string bytes;
    bytes.reserve(count);
    // Unlike Characters, the bytes go on across a CONTINUE with no flags byte in between.
    for (std::uint16_t i = 0; i < count; ++i) {
        unsigned char c;
        if (!Byte(c)) return false;
        bytes.push_back(static_cast<char>(c));
    }
    out = CodePageText(bytes, codePage);
    return true;
}

std::string CodePageName(unsigned codePage) {
    switch (codePage) {
        case 367:
            return "ASCII";
        case 1361:
            return "JOHAB";
        case 10000:
        case 32768:  // how Mac versions of the program name their Roman code page
            return "MACINTOSH";
        case 10007:
            return "MAC-CYRILLIC";
        case 10029:
            return "MAC-CENTRALEUROPE";
        case 10079:
            return "MAC-IS";
        case 32769:  // the 1252 code page as some versions name it
            return "CP1252";
        default:
            // Any other number becomes CP followed by that number, so 1250 gives CP1250.
            return "CP" + std::to_string(codePage);
    }
}

std::string CodePageText(std::string_view bytes, unsigned codePage) {
    if (codePage == 949 ||
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; })) {
        return std::string(bytes);
    }
    std::string utf8;
    const iconv_t cd = ::iconv_open("UTF-8", CodePageName(codePage).c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // An unknown code page: its bytes as Latin-1.
        for (const char c : bytes) cp949::AppendUtf8(utf8, static_cast<unsigned char>(c));
        return cp949::FromUtf8(utf8);
    }
    std::string in(bytes);
    char* src = in.data();
    std::size_t left = in.size();
    char buf[1024];
    while (left > 0) {
        char* dst = buf;
        std::size_t room = sizeof buf;
        const std::size_t rc = ::iconv(cd, &src, &left, &dst, &room);
        utf8.append(buf, static_cast<std::size_t>(dst - buf));
        // When nothing was written and input remains, iconv is stuck at a byte it cannot convert
        // or complete; that byte becomes '?' and conversion resumes after it. A full buffer also
        // returns -1, but room is then below its size, so the loop simply goes on.
        if (rc == static_cast<std::size_t>(-1) && room == sizeof buf && left > 0) {
            utf8 += '?';
            ++src;
            --left;
        }
    }
    ::iconv_close(cd);
    return cp949::FromUtf8(utf8);
}

}  // namespace pellora::workbook
