/*
 * Appends each string, and each set of segments when committed, returning its position; a commit
 * empties the segment buffer.
 */
#include "kept_strings.h"

namespace pellora::bench {

std::size_t KeptStrings::append(std::string_view s) {
    m_strings.emplace_back(s);
    return m_strings.size() - 1;
}

std::size_t KeptStrings::commit_segments() {
    const std::size_t index = append(m_segments);
    m_segments.clear();
    return index;
}

}  // namespace pellora::bench
