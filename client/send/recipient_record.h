#pragma once
// One grid row of a send-list build.

#include <array>
#include <string>

namespace pellora {

/// One grid row whose number passed the length rule. Texts are CP949.
struct RecipientRecord {
    int m_nSeq = 0;          ///< position among the rows with a valid number, from 1
    std::string m_strPhone;  ///< the receiver cell as the grid holds it
    /// m_strCol1 to m_strCol4: the texts of the columns chosen for "<@1@>" to "<@4@>" (only
    /// those of ticked placeholders are filled).
    std::array<std::string, 4> m_strCol;
};

}  // namespace pellora
