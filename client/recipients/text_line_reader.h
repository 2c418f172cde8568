#pragma once
// Reading a text file into lines of at most 1023 bytes, a block at a time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/recipients/text_line_sink.h"

namespace pellora {

/// One line of text: at most kMaxBytes bytes of CP949, never cut inside a character.
class CTextLineItem {
  public:
    /// The most bytes a line holds.
    static constexpr std::size_t kMaxBytes = 1023;

    /// A line holding text up to its first NUL byte, cut to kMaxBytes on a character boundary.
    explicit CTextLineItem(std::string_view text);
    CTextLineItem(const CTextLineItem&) = default;
    CTextLineItem(CTextLineItem&&) noexcept = default;
    CTextLineItem& operator=(const CTextLineItem&) = default;
    CTextLineItem& operator=(CTextLineItem&&) noexcept = default;
    virtual ~CTextLineItem() = default;

    /// The line's text.
    std::string m_szText;
};

/// How reading a file ended.
enum class TextReadResult {
    Ok,          ///< lines appended
    CannotOpen,  ///< missing, not a regular file or unreadable; nothing appended
    TooLarge,    ///< larger than CTextLineReader::kMaxFileBytes; nothing appended
    Cancelled    ///< stopped by the progress callback; nothing appended
};

/// How a file is read.
struct TextReadOptions {
    /// Called after every block with the part of the file read so far (0 to 1); returning
    /// false stops the read.
    std::function<bool(double fraction)> progress;
    /// Bytes read at a time (at least 1).
    std::size_t blockBytes = 256 * 1024;
};

/// Reads text files into CTextLineItem lines.
class CTextLineReader {
  public:
    /// The largest file read (the bound of workbooks too).
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

    /// Appends the lines of the file at path: read in binary, decoded by DecodeFileText,
    /// split by SplitLines.
    static TextReadResult ReadLines(const std::string& path, std::vector<CTextLineItem>& lines);

    /// Appends the lines of the file at path to sink, exactly as ReadLines does, holding no
    /// more than a few blocks of the file at a time. Whether the file is UTF-8 is decided on
    /// the whole file: lines are taken as UTF-8 until a byte shows otherwise, and then the
    /// file's lines are dropped and read again as CP949.
    static TextReadResult ReadLines(const std::string& path, TextLineSink& sink,
                                    const TextReadOptions& options = {});

    /// A file's bytes as CP949 text: valid UTF-8 (or anything starting with the UTF-8 byte order
    /// mark, which is dropped) is converted from UTF-8, anything else is taken as CP949; every
    /// CR LF becomes LF (a lone CR stays).
    static std::string DecodeFileText(std::string_view bytes);

    /// Appends the lines of a CP949 text: each LF ends a line and is dropped (empty lines are
    /// kept, a final LF starts no line); a line longer than kMaxBytes continues as the next
    /// line, in pieces of at most kMaxBytes that never split a character.
    static void SplitLines(std::string_view text, std::vector<CTextLineItem>& lines);

    /// True when the bytes are well-formed UTF-8.
    static bool IsUtf8(std::string_view bytes);
};

}  // namespace pellora
