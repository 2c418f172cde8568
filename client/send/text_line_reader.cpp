/*
 * Reads a text file into CP949 lines. ReadLines checks that the path is a regular file within
 * kMaxFileBytes and reads it whole. DecodeFileText converts UTF-8 to CP949 when there is a BOM or
 * when the bytes are valid UTF-8 with non-ASCII content; any other bytes are kept as they are. CR
 * LF then becomes LF, and SplitLines cuts the text at each LF into items of at most kMaxBytes.
 */
#include "client/send/text_line_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/cp949.h"

namespace pellora {

CTextLineItem::CTextLineItem(std::string_view text)
    : m_szText(cp949::CutBytes(text.substr(0, text.find('\0')), kMaxBytes)) {}

// Accepts only well-formed UTF-8 by bounding each lead byte and each second byte; empty input
// counts as valid.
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
        // 0xC0 and 0xC1 could only start overlong two-byte forms, so two-byte leads begin at 0xC2.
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
        // A sequence cut off by the end of the input fails.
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
        // Pure ASCII is copied without conversion.
        text = ascii ? std::string(bytes) : cp949::FromUtf8(bytes);
    } else {
        // Bytes that are not valid UTF-8 are taken as CP949 already.
        text.assign(bytes);
    }
    // CR LF becomes LF in place.
    std::size_t out = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR not followed by LF is kept.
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
    // Text ending in LF yields no empty last item and empty text yields none, while an empty line
    // between others is kept.
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        while (line.size() > CTextLineItem::kMaxBytes) {
            std::string_view piece = cp949::CutBytes(line, CTextLineItem::kMaxBytes);
            // If the cut returns nothing, one byte is taken so the loop always advances.
            if (piece.empty()) piece = line.substr(0, 1);
            lines.emplace_back(piece);
            line.remove_prefix(piece.size());
        }
        lines.emplace_back(line);
        pos = end + 1;
    }
}

TextReadResult CTextLineReader::ReadLines(const std::string& path,
                                          std::vector<CTextLineItem>& lines) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return TextReadResult::CannotOpen;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) return TextReadResult::TooLarge;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return TextReadResult::CannotOpen;
    std::string bytes;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        // The file may have grown since stat, so the limit is checked again while reading.
        if (bytes.size() + got > kMaxFileBytes) return TextReadResult::TooLarge;
        bytes.append(buffer, got);
    }
    // A read error is reported as CannotOpen.
    if (std::ferror(file.get())) return TextReadResult::CannotOpen;
    SplitLines(DecodeFileText(bytes), lines);
    return TextReadResult::Ok;
}

}  // namespace pellora
