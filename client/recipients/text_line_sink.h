#pragma once
// Where a text-file reader puts the lines it finds.

#include <cstddef>
#include <string_view>

namespace pellora {

/// Receives the lines of a text file as a reader finds them, and gives back the ones of a file
/// the reader has to read again or drop.
class TextLineSink {
  public:
    virtual ~TextLineSink() = default;

    /// Appends one line: at most 1023 bytes of CP949, no NUL byte.
    virtual void AddLine(std::string_view text) = 0;

    /// Number of lines held.
    virtual std::size_t LineCount() const = 0;

    /// Drops every line from index count on.
    virtual void Truncate(std::size_t count) = 0;

    /// Told before a file is read: its lines will hold at most bytes bytes.
    virtual void Reserve(std::size_t /*bytes*/) {}
};

}  // namespace pellora
