/*
 * Splits reject-list files into words and gathers the words of every active list. ReadWords
 * streams the file in 64 KiB pieces. Each byte feeds a UTF-8 checker, while words are cut at
 * white-space bytes and at most kRawWordMax raw bytes of each are kept. Only after the whole file
 * is read does it choose the encoding and convert and trim the words it appended.
 * LoadRejectNumbers runs ReadWords over the active lists in ReadRejectTable's order, into one
 * vector.
 */
#include "client/rejects/reject_number_reader.h"

#include "client/shell/reject_list_counter.h"
#include "platform/cp949.h"
#include "platform/regular_file.h"

namespace pellora {
namespace {

/// Raw bytes kept of one word: enough for kRejectNumberMax bytes of whole characters after a
/// conversion from UTF-8 (every UTF-8 character of at most 4 bytes gives at least 1 byte).
constexpr std::size_t kRawWordMax = kRejectNumberMax * 4;

// Space plus the control bytes 0x09 to 0x0D: tab, LF, VT, FF and CR.
bool IsBlankByte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// Checks UTF-8 well-formedness byte by byte (no overlong forms, no surrogates).
class Utf8Check {
  public:
    // m_need counts the continuation bytes still expected, and m_lo and m_hi bound the next one.
    // The lead bytes E0, ED, F0 and F4 narrow only the first continuation; after it the range
    // returns to 80–BF. For example, E0 9F fails as overlong and ED A0 fails as a surrogate. Once
    // m_ok is false it stays false.
    void Feed(unsigned char c) {
        if (!m_ok) return;
        if (m_need > 0) {
            if (c < m_lo || c > m_hi) {
                m_ok = false;
                return;
            }
            m_lo = 0x80;
            m_hi = 0xBF;
            --m_need;
            return;
        }
        if (c < 0x80) return;
        if (c >= 0xC2 && c <= 0xDF) {
            m_need = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            m_need = 2;
            if (c == 0xE0) m_lo = 0xA0;
            if (c == 0xED) m_hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            m_need = 3;
            if (c == 0xF0) m_lo = 0x90;
            if (c == 0xF4) m_hi = 0x8F;
        } else {
            // Rejects C0, C1, F5–FF, and a continuation byte 80–BF standing where a lead byte is
            // expected.
            m_ok = false;
        }
    }
    // A file that ends in the middle of a character is not valid.
    bool Valid() const { return m_ok && m_need == 0; }

  private:
    bool m_ok = true;
    int m_need = 0;
    unsigned char m_lo = 0x80;
    unsigned char m_hi = 0xBF;
};

}  // namespace

RejectFileRead RejectNumberReader::ReadWords(const std::string& path,
                                             std::vector<std::string>& numbers) {
    RegularFile file(cp949::ToUtf8(path));
    if (!file.IsOpen()) return RejectFileRead::CannotOpen;

    // Marks where this file's words begin, so the conversion below touches only them and not words
    // appended earlier.
    const std::size_t first = numbers.size();
    Utf8Check utf8;
    bool bom = false;
    bool nonAscii = false;
    bool inWord = false;
    bool start = true;
    RejectFileRead result = RejectFileRead::Ok;
    unsigned char buffer[65536];
    for (;;) {
        const long got = file.Read(buffer, sizeof buffer);
        if (got < 0) {
            // The words appended before the failure stay, and are still converted and cut below.
            result = RejectFileRead::ReadError;
            break;
        }
        if (got == 0) break;
        std::size_t i = 0;
        const auto n = static_cast<std::size_t>(got);
        // The byte-order mark is looked for only at the start of the first piece, and its bytes
        // are never fed to the checker.
        if (start) {
            start = false;
            if (n >= 3 && buffer[0] == 0xEF && buffer[1] == 0xBB && buffer[2] == 0xBF) {
                bom = true;
                i = 3;
            }
        }
        for (; i < n; ++i) {
            const unsigned char c = buffer[i];
            utf8.Feed(c);
            if (IsBlankByte(c)) {
                inWord = false;
                continue;
            }
            if (c >= 0x80) nonAscii = true;
            if (!inWord) {
                numbers.emplace_back();
                inWord = true;
            }
            std::string& word = numbers.back();
            // Bytes past kRawWordMax are dropped, but the word goes on until white space, so a
            // very long word costs no more memory.
            if (word.size() < kRawWordMax) word.push_back(static_cast<char>(c));
        }
    }

    // Conversion needs at least one byte of 0x80 or above plus either the mark or a fully valid
    // file. A single invalid byte anywhere, without the mark, makes every word of the file be
    // taken as CP949.
    const bool fromUtf8 = nonAscii && (bom || utf8.Valid());
    for (std::size_t k = first; k < numbers.size(); ++k) {
        std::string& word = numbers[k];
        if (fromUtf8) word = cp949::FromUtf8(word);
        // The cut counts CP949 bytes after conversion. For example, a 40-byte ASCII word keeps its
        // first 31 bytes.
        if (word.size() > kRejectNumberMax)
            word = std::string(cp949::CutBytes(word, kRejectNumberMax));
    }
    return result;
}

std::vector<std::string> LoadRejectNumbers(const std::string& workDir) {
    std::vector<std::string> numbers;
    for (const RejectList& list : ReadRejectTable(RejectTablePath(workDir))) {
        // The read result is not checked, so an unopenable file adds nothing and a failed read
        // leaves its partial words.
        if (list.Active()) RejectNumberReader::ReadWords(list.path, numbers);
    }
    return numbers;
}

}  // namespace pellora
