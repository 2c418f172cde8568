#pragma once
// One grid row of a send-list build.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pellora {

/// One grid row whose number passed the length rule. Texts are CP949.
struct RecipientRecord {
    int m_nSeq = 0;          ///< position among the rows with a valid number, from 1
    std::string m_strPhone;  ///< the receiver cell as the grid holds it

    /// m_strCol1 to m_strCol4 (n from 0): the text of the column chosen for "<@n+1@>"; only
    /// those of ticked placeholders are filled.
    std::string_view Col(std::size_t n) const {
        const std::uint32_t begin = n == 0 ? 0 : m_colEnds[n - 1];
        return std::string_view(m_strCols).substr(begin, m_colEnds[n] - begin);
    }
    /// Sets the text of placeholder n; placeholders are set in ascending n, each at most once.
    void SetCol(std::size_t n, std::string_view text) {
        m_strCols.append(text);
        for (std::size_t k = n; k < m_colEnds.size(); ++k) {
            m_colEnds[k] = static_cast<std::uint32_t>(m_strCols.size());
        }
    }

  private:
    // The placeholder texts back to back, and where each ends: one small block per row.
    std::string m_strCols;
    std::array<std::uint32_t, 4> m_colEnds{};
};

}  // namespace pellora
