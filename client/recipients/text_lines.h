#pragma once
// The lines of the text files of one import, kept back to back.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "client/recipients/text_line_sink.h"

namespace pellora {

/// Lines of at most 1023 bytes each, stored in one buffer (one offset per line), so that a
/// million lines cost their bytes and not a million objects.
class TextLines final : public TextLineSink {
  public:
    void AddLine(std::string_view text) override;
    std::size_t LineCount() const override { return m_ends.size(); }
    void Truncate(std::size_t count) override;
    void Reserve(std::size_t bytes) override { m_bytes.reserve(m_bytes.size() + bytes); }

    /// True when no line is held.
    bool Empty() const { return m_ends.empty(); }
    /// Line i (from 0).
    std::string_view Line(std::size_t i) const;
    /// Drops every line and gives back the memory.
    void Clear();

  private:
    std::string m_bytes;
    std::vector<std::size_t> m_ends;
};

}  // namespace pellora
