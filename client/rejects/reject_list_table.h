#pragma once
// The reject-list dialog's working copy of the table msg/KESTRIN.ini: its rows, the checks of a
// new file, and writing all fifty slots.

#include <array>
#include <string>
#include <vector>

#include "client/shell/reject_list_counter.h"

namespace pellora {

/// One row of the dialog (texts are CP949 bytes).
struct RejectRow {
    bool ticked = false;  ///< the list is active
    std::string name;     ///< file name with its extension
    std::string path;     ///< full path
};

/// What adding a chosen file did.
enum class RejectAddResult {
    Added,        ///< a ticked row at the top
    NoPath,       ///< the path is empty
    NoName,       ///< the path names no file
    HasComma,     ///< the name or path holds ","
    NotStorable,  ///< the table cannot hold the path as it is (line breaks, control bytes,
                  ///< blanks at its end, characters CP949 lacks)
    TooLong,      ///< the slot value would pass kRejectValueMax bytes
    Duplicate,    ///< a row has the same path, byte for byte
    Full          ///< the table already has kRejectSlots rows
};

/// The display text of a refusal (UTF-8); empty for Added.
std::string RejectAddRefusalText(RejectAddResult result);

/// The text of a failed 적용 (UTF-8).
std::string RejectSaveFailedText();

/// The rows of the dialog over the table file workDir/msg/KESTRIN.ini. The file changes only
/// by Apply, and then in every slot.
class RejectListTable {
  public:
    /// A working copy for the table under workDir (no rows until Load).
    explicit RejectListTable(std::string workDir);

    /// The table file's path.
    std::string TablePath() const { return RejectTablePath(m_workDir); }

    /// Replaces the rows by the lists of the table by the readers' rule, slot 1 first.
    void Load();
    /// Inserts a row at the top, ticked exactly when state is "TRUE".
    void AddRow(const std::string& state, const std::string& name, const std::string& path);
    /// Adds the file at chosenPath (UTF-8, as the file dialog gave it) as a ticked row at the
    /// top, unless one of the checks of RejectAddResult refuses it.
    RejectAddResult AddFile(const std::string& chosenPath);
    /// True when no further row can be added.
    bool Full() const { return m_rows.size() >= static_cast<std::size_t>(kRejectSlots); }
    /// Removes the rows at the given indexes (out-of-range indexes are ignored).
    void Remove(const std::vector<int>& indexes);
    /// Sets a row's tick (out of range: nothing).
    void SetTicked(int index, bool ticked);

    /// The rows, top first.
    const std::vector<RejectRow>& Rows() const { return m_rows; }
    /// The value of every slot as 적용 writes it: rows from the top into slots 1 to 50
    /// ("TRUE," or "FALSE," + name + "," + path), "NONE," for the slots after the last row.
    std::array<std::string, kRejectSlots> SlotValues() const;
    /// Writes all fifty slots (creating the folder msg when missing); false when a write failed.
    bool Apply() const;

  private:
    std::string m_workDir;
    std::vector<RejectRow> m_rows;
};

}  // namespace pellora
