#include "client/recipients/text_line_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/cp949.h"

namespace pellora {

CTextLineItem::CTextLineItem(std::string_view text)
    : m_szText(cp949::CutBytes(text.substr(0, text.find('\0')), kMaxBytes)) {}

bool CTextLineReader::IsUtf8(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;  // no overlong forms
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (i + len > n) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (std::size_t k = 2; k < len; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
        }
        i += len;
    }
    return true;
}

std::string CTextLineReader::DecodeFileText(std::string_view bytes) {
    constexpr std::string_view kBom("\xEF\xBB\xBF", 3);
    std::string text;
    if (bytes.substr(0, kBom.size()) == kBom) {
        text = cp949::FromUtf8(bytes.substr(kBom.size()));
    } else if (IsUtf8(bytes)) {
        bool ascii = true;
        for (char c : bytes) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
        }
        text = ascii ? std::string(bytes) : cp949::FromUtf8(bytes);
    } else {
        text.assign(bytes);
    }
    // CR LF becomes LF in place.
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        text[out++] = text[i];
    }
    text.resize(out);
    return text;
}

void CTextLineReader::SplitLines(std::string_view text, std::vector<CTextLineItem>& lines) {
    lines.reserve(lines.size() +
                  static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        while (line.size() > CTextLineItem::kMaxBytes) {
            std::string_view piece = cp949::CutBytes(line, CTextLineItem::kMaxBytes);
            if (piece.empty()) piece = line.substr(0, 1);
            lines.emplace_back(piece);
            line.remove_prefix(piece.size());
        }
        lines.emplace_back(line);
        pos = end + 1;
    }
}

namespace {

constexpr std::string_view kBom("\xEF\xBB\xBF", 3);

bool IsContinuation(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 && b <= 0xBF;
}

bool IsAscii(std::string_view bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// How the bytes of a file are taken.
enum class Encoding {
    Utf8,       // after a byte order mark: UTF-8 whatever follows
    MaybeUtf8,  // UTF-8 as long as every byte so far is
    Cp949       // the bytes as they stand
};

// A place where bytes may be cut before decoding without changing the text: a UTF-8 sequence
// started before it never takes the byte at the cut. Returns 0 when there is none yet.
std::size_t SafeCut(std::string_view bytes, Encoding encoding) {
    if (encoding == Encoding::Cp949) return bytes.size();
    if (bytes.size() < 4) return 0;
    for (std::size_t p = bytes.size() - 1; p + 4 >= bytes.size() && p > 0; --p) {
        if (!IsContinuation(bytes[p])) return p;
    }
    // Four continuation bytes: no lead byte near enough takes the last one.
    return IsContinuation(bytes[bytes.size() - 4]) ? bytes.size() - 1 : 0;
}

// Turns the bytes of one file into lines, the same lines that splitting the whole decoded file
// gives: complete lines as they come, and a line without end in pieces of whole characters.
class LineStream {
  public:
    LineStream(TextLineSink& sink, Encoding encoding) : m_sink(sink), m_encoding(encoding) {}

    void SetEncoding(Encoding encoding) { m_encoding = encoding; }

    // Bytes that end with a LF. False when they show the file is no UTF-8 after all.
    bool Lines(std::string_view bytes) {
        m_decoded.clear();
        if (!Decode(bytes, m_decoded)) return false;
        std::string_view text = m_decoded;
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end + 1);
            if (!m_carry.empty()) {
                m_carry.append(line);
                line = m_carry;
            }
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // CR LF is LF
            Emit(line);
            m_carry.clear();
        }
        return true;
    }

    // The start of a line whose end has not come yet, cut at a SafeCut.
    bool Part(std::string_view bytes) {
        m_decoded.clear();
        if (!Decode(bytes, m_decoded)) return false;
        m_carry.append(m_decoded);
        // A piece is certain once more than a piece and a byte (a CR that a LF may drop) wait.
        std::string_view rest = m_carry;
        while (rest.size() > CTextLineItem::kMaxBytes + 1) rest.remove_prefix(Piece(rest));
        m_carry.erase(0, m_carry.size() - rest.size());
        return true;
    }

    // The bytes after the last LF, at the end of the file.
    bool Finish(std::string_view bytes) {
        m_decoded.clear();
        if (!Decode(bytes, m_decoded)) return false;
        m_carry.append(m_decoded);
        if (!m_carry.empty()) Emit(m_carry);
        m_carry.clear();
        return true;
    }

  private:
    bool Decode(std::string_view bytes, std::string& out) const {
        if (m_encoding == Encoding::Cp949 || IsAscii(bytes)) {
            out.append(bytes);
            return true;
        }
        if (m_encoding == Encoding::MaybeUtf8 && !CTextLineReader::IsUtf8(bytes)) return false;
        out.append(cp949::FromUtf8(bytes));
        return true;
    }

    // Adds the first piece of a line longer than a piece; returns its length.
    std::size_t Piece(std::string_view line) {
        std::string_view piece = cp949::CutBytes(line, CTextLineItem::kMaxBytes);
        if (piece.empty()) piece = line.substr(0, 1);
        Add(piece);
        return piece.size();
    }

    // A whole line: its pieces, then the rest.
    void Emit(std::string_view line) {
        while (line.size() > CTextLineItem::kMaxBytes) line.remove_prefix(Piece(line));
        Add(line);
    }

    void Add(std::string_view text) { m_sink.AddLine(text.substr(0, text.find('\0'))); }

    TextLineSink& m_sink;
    Encoding m_encoding;
    std::string m_carry;    // decoded text of the line being read, not yet added
    std::string m_decoded;  // scratch
};

// Appends to a vector of items.
class ItemSink final : public TextLineSink {
  public:
    explicit ItemSink(std::vector<CTextLineItem>& lines) : m_lines(lines) {}
    void AddLine(std::string_view text) override { m_lines.emplace_back(text); }
    std::size_t LineCount() const override { return m_lines.size(); }
    void Truncate(std::size_t count) override {
        if (count < m_lines.size())
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(count), m_lines.end());
    }

  private:
    std::vector<CTextLineItem>& m_lines;
};

// How one pass over a file ended.
enum class Pass { Done, NotUtf8, TooLarge, CannotRead, Cancelled };

}  // namespace

TextReadResult CTextLineReader::ReadLines(const std::string& path,
                                          std::vector<CTextLineItem>& lines) {
    ItemSink sink(lines);
    return ReadLines(path, sink);
}

TextReadResult CTextLineReader::ReadLines(const std::string& path, TextLineSink& sink,
                                          const TextReadOptions& options) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return TextReadResult::CannotOpen;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) return TextReadResult::TooLarge;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return TextReadResult::CannotOpen;

    const std::size_t before = sink.LineCount();
    sink.Reserve(static_cast<std::size_t>(st.st_size));
    const std::size_t block = std::max<std::size_t>(options.blockBytes, 1);
    const double size = st.st_size > 0 ? static_cast<double>(st.st_size) : 1.0;
    double base = 0;   // part of the progress a pass before took
    double shown = 0;  // progress last reported

    auto pass = [&](Encoding encoding) {
        LineStream stream(sink, encoding);
        std::string work;
        std::uintmax_t total = 0;
        bool started = encoding != Encoding::MaybeUtf8;
        while (true) {
            const std::size_t kept = work.size();
            work.resize(kept + block);
            const std::size_t got = std::fread(work.data() + kept, 1, block, file.get());
            work.resize(kept + got);
            total += got;
            if (total > kMaxFileBytes) return Pass::TooLarge;  // the file grew
            if (got == 0) {
                if (std::ferror(file.get())) return Pass::CannotRead;
                break;
            }
            if (!started) {
                if (work.size() < kBom.size()) continue;
                started = true;
                if (std::string_view(work).substr(0, kBom.size()) == kBom) {
                    work.erase(0, kBom.size());
                    stream.SetEncoding(encoding = Encoding::Utf8);
                }
            }
            const std::size_t lastLf = work.rfind('\n');
            std::size_t used = 0;
            if (lastLf != std::string::npos) {
                used = lastLf + 1;
                if (!stream.Lines(std::string_view(work).substr(0, used))) return Pass::NotUtf8;
            } else if (work.size() >= block) {
                used = SafeCut(work, encoding);
                if (!stream.Part(std::string_view(work).substr(0, used))) return Pass::NotUtf8;
            }
            work.erase(0, used);
            shown = base + (1 - base) * std::min(static_cast<double>(total) / size, 1.0);
            if (options.progress && !options.progress(shown)) return Pass::Cancelled;
        }
        // A file shorter than the mark still holds its lines.
        const std::size_t lastLf = work.rfind('\n');
        if (lastLf != std::string::npos) {
            if (!stream.Lines(std::string_view(work).substr(0, lastLf + 1))) return Pass::NotUtf8;
            work.erase(0, lastLf + 1);
        }
        return stream.Finish(work) ? Pass::Done : Pass::NotUtf8;
    };

    Pass result = pass(Encoding::MaybeUtf8);
    if (result == Pass::NotUtf8) {
        // Not UTF-8 after all: the whole file is CP949.
        sink.Truncate(before);
        std::rewind(file.get());
        base = shown;
        result = pass(Encoding::Cp949);
    }
    switch (result) {
        case Pass::Done:
            return TextReadResult::Ok;
        case Pass::TooLarge:
            sink.Truncate(before);
            return TextReadResult::TooLarge;
        case Pass::Cancelled:
            sink.Truncate(before);
            return TextReadResult::Cancelled;
        default:
            sink.Truncate(before);
            return TextReadResult::CannotOpen;
    }
}

}  // namespace pellora
