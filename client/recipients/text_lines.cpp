/*
 * Lines sit back to back in one buffer with one end offset each; line i runs from the previous end
 * to its own.
 */
#include "client/recipients/text_lines.h"

namespace pellora {

void TextLines::AddLine(std::string_view text) {
    m_bytes.append(text);
    m_ends.push_back(m_bytes.size());
}

void TextLines::Truncate(std::size_t count) {
    if (count >= m_ends.size()) return;
    m_ends.resize(count);
    // With count 0 there is no end left to read.
    m_bytes.resize(count == 0 ? 0 : m_ends.back());
}

std::string_view TextLines::Line(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : m_ends[i - 1];
    return std::string_view(m_bytes).substr(start, m_ends[i] - start);
}

void TextLines::Clear() {
    std::string().swap(m_bytes);
    std::vector<std::size_t>().swap(m_ends);
}

}  // namespace pellora
