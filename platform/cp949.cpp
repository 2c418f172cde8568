/*
 * Converts between UTF-8 and CP949 bytes, using the system iconv converter for character mappings
 * and keeping its answers in two caches. Decoding reads a whole table built on first use. Encoding
 * fills a per-code-point cache one character at a time, from any thread. Both directions cover
 * only the BMP and split two-byte characters with the same lead and trail rules that CharLength
 * uses. The remaining helpers measure, cut and convert line ends in CP949 text without converting
 * it.
 */
#include "platform/cp949.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace pellora::cp949 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Doubles as the marker for a missing mapping in both caches, so U+0000 cannot be stored and
// callers treat it apart.
constexpr std::uint16_t kUnmapped = 0;

bool IsLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

bool IsTrail(unsigned char b) {
    return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}

/// The decoding direction of the code page, built once from the system converter.
struct DecodeTable {
    /// Code point of lead (0x81..0xFE) x trail (0x00..0xFF); 0 when unmapped.
    std::array<std::uint16_t, 126 * 256> decode{};
};

/// Converts one input with iconv; false when it fails or produces nothing.
bool Convert(iconv_t cd, const char* in, std::size_t inLen, char* out, std::size_t& outLen) {
    // Resets the converter's shift state so an earlier failed conversion cannot affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // iconv takes a non-const input pointer but does not write through it.
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    std::size_t inLeft = inLen;
    std::size_t outLeft = outLen;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
        return false;
    }
    // Input left unconverted means the converter stopped early, so the result is treated as a
    // failure.
    if (inLeft != 0) return false;
    outLen = outLen - outLeft;
    return outLen > 0;
}

void BuildDecode(DecodeTable& t) {
    iconv_t cd = iconv_open("UTF-32LE", "CP949");
    // If the converter cannot be opened, the table stays all zero and every two-byte sequence
    // decodes to U+FFFD.
    if (cd == reinterpret_cast<iconv_t>(-1)) return;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
            if (!IsTrail(static_cast<unsigned char>(trail))) continue;
            const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            unsigned char out[8];
            std::size_t outLen = sizeof out;
            // A single BMP character is exactly four UTF-32 bytes; any other output length is
            // skipped.
            if (!Convert(cd, in, 2, reinterpret_cast<char*>(out), outLen) || outLen != 4) {
                continue;
            }
            // Assembles the little-endian UTF-32 value byte by byte.
            const std::uint32_t cp = out[0] | (out[1] << 8) | (out[2] << 16) |
                                     (static_cast<std::uint32_t>(out[3]) << 24);
            // Zero is the unmapped marker and the table holds 16 bits, so those results are left
            // unmapped.
            if (cp == 0 || cp > 0xFFFF) continue;
            // Row is the lead minus 0x81 and column is the trail byte, so lead 0xB0 and trail 0xA1
            // land at 0x2F * 256 + 0xA1 = 12193.
            t.decode[(lead - 0x81) * 256 + trail] = static_cast<std::uint16_t>(cp);
        }
    }
    iconv_close(cd);
}

const DecodeTable& GetDecodeTable() {
    // A function-local static is built once, and its first use from several threads is serialized
    // by the language.
    static const std::unique_ptr<DecodeTable> table = [] {
        auto t = std::make_unique<DecodeTable>();
        BuildDecode(*t);
        return t;
    }();
    return *table;
}

/// The encoding direction of the code page: the CP949 code of each BMP code point, a byte
/// (< 0x100) or lead << 8 | trail, 0 when unmapped (U+0000 itself maps to byte 0 and is handled
/// apart). A code point is looked up in the system converter the first time it is asked for
/// (a text holds few of the 65,536), and kept; any thread may ask.
class Encoder {
  public:
    // Every slot starts unknown; ASCII 1..0x7F is its own code, and surrogates are unmapped, so
    // neither group ever reaches the converter.
    Encoder() {
        for (auto& code : m_codes) code.store(kUnknown, std::memory_order_relaxed);
        for (unsigned c = 1; c < 0x80; ++c) {
            m_codes[c].store(static_cast<std::uint16_t>(c), std::memory_order_relaxed);
        }
        for (unsigned c = 0xD800; c <= 0xDFFF; ++c) {
            m_codes[c].store(kUnmapped, std::memory_order_relaxed);
        }
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Precondition: cp is at most 0xFFFF, because it indexes the 65,536 slots directly. A slot
    // changes only once, from unknown to its final code, so a relaxed read sees either value. The
    // second check under the lock stops two threads from both calling the converter.
    std::uint16_t Code(std::uint32_t cp) {
        const std::uint16_t known = m_codes[cp].load(std::memory_order_relaxed);
        if (known != kUnknown) return known;
        const std::lock_guard<std::mutex> guard(m_lock);
        std::uint16_t code = m_codes[cp].load(std::memory_order_relaxed);
        if (code == kUnknown) {
            code = LookUp(cp);
            m_codes[cp].store(code, std::memory_order_relaxed);
        }
        return code;
    }

  private:
    // No CP949 code has 0xFF as its lead byte.
    static constexpr std::uint16_t kUnknown = 0xFFFF;

    // Runs only under m_lock. m_opened limits opening to one attempt; after a failed open, every
    // code is unmapped.
    std::uint16_t LookUp(std::uint32_t cp) {
        if (m_cd == reinterpret_cast<iconv_t>(-1)) {
            if (m_opened) return kUnmapped;
            m_opened = true;
            m_cd = iconv_open("CP949", "UTF-32LE");
            if (m_cd == reinterpret_cast<iconv_t>(-1)) return kUnmapped;
        }
        // The code point as UTF-32LE; the top two bytes are zero because cp stays within the BMP.
        const char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF), 0,
                            0};
        unsigned char out[8];
        std::size_t outLen = sizeof out;
        if (!Convert(m_cd, in, 4, reinterpret_cast<char*>(out), outLen)) return kUnmapped;
        // A single byte of 0x80 or more would be read back as a lead byte, so it is refused.
        if (outLen == 1 && out[0] >= 0x80) return kUnmapped;  // no single high bytes here
        if (outLen == 1) return out[0];
        // A two-byte result is kept only when ToUtf8 would split it the same way; out {0xB0, 0xA1}
        // gives 0xB0A1.
        if (outLen == 2 && IsLead(out[0]) && IsTrail(out[1])) {
            return static_cast<std::uint16_t>(out[0] << 8 | out[1]);
        }
        return kUnmapped;
    }

    std::array<std::atomic<std::uint16_t>, 0x10000> m_codes;
    std::mutex m_lock;
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);  // kept open as long as the process lives
    bool m_opened = false;
};

Encoder& GetEncoder() {
    static Encoder encoder;
    return encoder;
}

/// Decodes one UTF-8 character at text[pos]; sets used to the bytes taken. An invalid sequence
/// gives -1 and takes its longest valid prefix (at least one byte).
long NextUtf8(std::string_view text, std::size_t pos, std::size_t& used) {
    // The first continuation byte is held to a narrower range after E0, ED, F0 and F4, which
    // rejects overlong forms, surrogates and values above U+10FFFF. For example, E0 followed by
    // 0x9F fails.
    const auto b0 = static_cast<unsigned char>(text[pos]);
    used = 1;
    if (b0 < 0x80) return b0;
    std::size_t need;
    char32_t cp;
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        // C0, C1, F5..FF and stray continuation bytes start no character.
        return -1;
    }
    for (std::size_t i = 1; i <= need; ++i) {
        if (pos + i >= text.size()) return -1;
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (b < lo || b > hi) return -1;
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        // used grows with each accepted byte, so for "E2 82 41" the call returns -1 with used 2,
        // and the 'A' is decoded next.
        used = i + 1;
    }
    return static_cast<long>(cp);
}

}  // namespace

// Nothing is checked; cp picks the form by size. U+AC00 gives EA B0 80.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string FromUtf8(std::string_view utf8) {
    Encoder& encoder = GetEncoder();
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t used = 1;
        const long cp = NextUtf8(utf8, pos, used);
        pos += used;
        // NUL is written directly because the Encoder's unmapped marker is also 0.
        if (cp == 0) {
            out += '\0';
            continue;
        }
        // Invalid UTF-8 (-1) and code points above the BMP are unmapped and become '?'.
        const std::uint16_t code =
            cp > 0 && cp <= 0xFFFF ? encoder.Code(static_cast<std::uint32_t>(cp)) : kUnmapped;
        if (code == kUnmapped) {
            out += '?';
        } else if (code < 0x100) {
            out += static_cast<char>(code);
        } else {
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
    }
    return out;
}

std::string ToUtf8(std::string_view cp949) {
    const DecodeTable& t = GetDecodeTable();
    std::string out;
    // Room for growth by half, since a two-byte CP949 character above U+07FF becomes three UTF-8
    // bytes.
    out.reserve(cp949.size() + cp949.size() / 2);
    std::size_t pos = 0;
    while (pos < cp949.size()) {
        const auto b = static_cast<unsigned char>(cp949[pos]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++pos;
            continue;
        }
        // A lone lead byte, a lead byte without a valid trail, 0x80 or 0xFF has length 1 and
        // becomes U+FFFD. The byte after it is read again as the start of a character.
        const std::size_t len = CharLength(cp949, pos);
        if (len == 2) {
            const auto trail = static_cast<unsigned char>(cp949[pos + 1]);
            // len 2 guarantees b is a lead byte of at least 0x81, so the row index is not
            // negative.
            const std::uint16_t cp = t.decode[(b - 0x81) * 256 + trail];
            AppendUtf8(out, cp != kUnmapped ? cp : kReplacement);
        } else {
            AppendUtf8(out, kReplacement);
        }
        pos += len;
    }
    return out;
}

// Follows FromUtf8's rules: NUL counts as encodable, while invalid UTF-8 and code points above the
// BMP do not. The scan stops at the first failure.
bool Encodable(std::string_view utf8) {
    Encoder& encoder = GetEncoder();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t used = 1;
        const long cp = NextUtf8(utf8, pos, used);
        pos += used;
        if (cp == 0) continue;
        if (cp < 0 || cp > 0xFFFF || encoder.Code(static_cast<std::uint32_t>(cp)) == kUnmapped) {
            return false;
        }
    }
    return true;
}

std::size_t CharLength(std::string_view text, std::size_t pos) {
    // A position at or past the end has length 0.
    if (pos >= text.size()) return 0;
    if (IsLead(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() &&
        IsTrail(static_cast<unsigned char>(text[pos + 1]))) {
        return 2;
    }
    return 1;
}

std::string_view CutBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t len = CharLength(text, pos);
        // A two-byte character that would cross the limit is dropped whole: "a" plus one two-byte
        // character cut to 2 bytes gives "a".
        if (pos + len > maxBytes) break;
        pos += len;
    }
    return text.substr(0, pos);
}

std::size_t MessageLength(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The LF of a CR LF pair is skipped, so "a\r\nb" counts 3.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        ++count;
    }
    return count;
}

std::string_view CutMessage(std::string_view text, std::size_t maxBytes) {
    std::size_t pos = 0;
    std::size_t count = 0;
    while (pos < text.size()) {
        std::size_t len;
        std::size_t cost;
        // A CR LF pair costs one but takes two bytes, so "a\r\nb" cut to 2 keeps "a\r\n".
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
            len = 2;
            cost = 1;
        } else {
            len = CharLength(text, pos);
            cost = len;
        }
        if (count + cost > maxBytes) break;
        count += cost;
        pos += len;
    }
    return text.substr(0, pos);
}

std::string LfToCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An LF already preceded by CR is left alone, so converting twice adds nothing; the
        // reserve leaves room for one added CR per 16 bytes.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::string CrLfToLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone CR is kept; only the CR of a CR LF pair is dropped.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

}  // namespace pellora::cp949
