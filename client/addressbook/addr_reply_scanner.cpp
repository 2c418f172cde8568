#include "client/addressbook/addr_reply_scanner.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace pellora {
namespace {

// The bytes that end a run of plain string bytes: the closing quotation mark, a backslash and
// the control bytes.
constexpr std::array<bool, 256> kEndsPlainRun = [] {
    std::array<bool, 256> ends{};
    for (int c = 0; c < 0x20; ++c) ends[static_cast<std::size_t>(c)] = true;
    ends['"'] = true;
    ends['\\'] = true;
    return ends;
}();

// The tokens of a reply, from its first byte on.
class ReplyScanner {
  public:
    explicit ReplyScanner(std::string_view text)
        : m_p(text.data()), m_end(text.data() + text.size()) {}

    // Takes the character c after any blanks; false (nothing taken but blanks) when another
    // one comes.
    bool Take(char c) {
        SkipBlanks();
        if (m_p == m_end || *m_p != c) return false;
        ++m_p;
        return true;
    }

    // Whether only blanks are left.
    bool AtEnd() {
        SkipBlanks();
        return m_p == m_end;
    }

    // A string token after any blanks: text views its bytes in the reply, or its decoded bytes
    // in scratch when it holds an escape (only with escapes allowed). false for anything else.
    bool String(std::string_view& text, std::string& scratch, bool escapes) {
        if (!Take('"')) return false;
        const char* start = m_p;
        const char* stop = m_p;
        while (stop != m_end && !kEndsPlainRun[static_cast<unsigned char>(*stop)]) ++stop;
        if (stop == m_end || static_cast<unsigned char>(*stop) < 0x20) return false;
        if (*stop == '"') {
            text = std::string_view(start, static_cast<std::size_t>(stop - start));
            m_p = stop + 1;
            return true;
        }
        if (!escapes) return false;
        scratch.assign(start, stop);
        m_p = stop;
        while (m_p != m_end) {
            const auto byte = static_cast<unsigned char>(*m_p);
            if (byte == '"') {
                ++m_p;
                text = scratch;
                return true;
            }
            if (byte < 0x20) return false;
            if (byte != '\\') {
                scratch += *m_p++;
                continue;
            }
            if (++m_p == m_end) return false;
            const char escaped = Unescaped(*m_p++);
            if (escaped == 0) return false;
            scratch += escaped;
        }
        return false;
    }

  private:
    // The byte a short escape stands for; 0 for any other escape.
    static char Unescaped(char c) {
        switch (c) {
            case '"':
            case '\\':
            case '/':
                return c;
            case 'b':
                return '\b';
            case 'f':
                return '\f';
            case 'n':
                return '\n';
            case 'r':
                return '\r';
            case 't':
                return '\t';
            default:
                return 0;
        }
    }

    void SkipBlanks() {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\r' || *m_p == '\n')) ++m_p;
    }

    const char* m_p;
    const char* m_end;
};

}  // namespace

AddrScan ScanAddrReply(std::string_view reply, std::string_view id,
                       std::span<const std::string_view> members,
                       const AddrScanElement& onElement) {
    ReplyScanner scan(reply);
    std::string skipped;
    std::string_view key;
    if (!scan.Take('{') || !scan.String(key, skipped, false) || key != id || !scan.Take(':') ||
        !scan.Take('[')) {
        return AddrScan::Unusual;
    }
    // One decoding buffer per member asked for, and one for the members skipped.
    std::vector<std::string> scratch(members.size() + 1);
    std::vector<std::string_view> values(members.size());
    if (!scan.Take(']')) {
        do {
            if (!scan.Take('{')) return AddrScan::Unusual;
            std::fill(values.begin(), values.end(), std::string_view());
            if (!scan.Take('}')) {
                do {
                    std::string_view name;
                    if (!scan.String(name, skipped, false) || !scan.Take(':')) {
                        return AddrScan::Unusual;
                    }
                    const auto found = std::find(members.begin(), members.end(), name);
                    const auto slot = static_cast<std::size_t>(found - members.begin());
                    std::string_view value;
                    if (!scan.String(value, scratch[slot], true)) return AddrScan::Unusual;
                    if (found != members.end()) values[slot] = value;
                } while (scan.Take(','));
                if (!scan.Take('}')) return AddrScan::Unusual;
            }
            onElement(values);
        } while (scan.Take(','));
        if (!scan.Take(']')) return AddrScan::Unusual;
    }
    if (!scan.Take('}') || !scan.AtEnd()) return AddrScan::Unusual;
    return AddrScan::Read;
}

}  // namespace pellora
