#pragma once
// The address book's caches and the rows of the selected group, without any window: group
// selection, ticks, sorting, the hand-over text and the JSON of the ticked rows.

#include <string>
#include <vector>

#include "client/addressbook/addr_records.h"

namespace pellora {

/// Columns of the entry list.
namespace addr_column {
inline constexpr int kNo = 0;
inline constexpr int kName = 1;
inline constexpr int kHpNo = 2;
inline constexpr int kMemo = 3;
inline constexpr int kCreDate = 4;
inline constexpr int kCount = 5;
}  // namespace addr_column

/// The groups and entries of one opening, and the rows the list shows.
class AddrBook {
  public:
    /// Groups in the order of the server's reply, then those added in this opening.
    std::vector<AddrGroupRecord> m_listGroups;
    /// Entries of every group, in the order of the server's reply, then those added here.
    std::vector<AddrEntryRecord> m_listEntries;
    /// The rows of the current group (the list's item count is their number).
    std::vector<AddrListRow> m_arrRows;
    /// The current group's name (CP949; empty without a current group).
    std::string m_strCurGroup;

    /// Deletes every entry.
    void ClearEntries() { m_listEntries.clear(); }
    /// Deletes every group.
    void ClearGroups() { m_listGroups.clear(); }
    /// Empties the rows.
    void ClearRows() { m_arrRows.clear(); }
    /// Appends a group with that name (cut to its width) and an empty idx.
    void AddGroupRecord(const std::string& name);
    /// Whether the name equals, byte for byte, a cached group's name.
    bool HasGroup(const std::string& name) const;

    /// Makes group the current group and its entries, in cache order and unticked, the rows
    /// (numbered from 1).
    void SelectRows(const std::string& group);

    /// Number of rows.
    int RowCount() const { return static_cast<int>(m_arrRows.size()); }
    /// The text of a cell (CP949), empty outside the rows.
    std::string CellText(int row, int column) const;
    /// Whether the row is ticked (false outside the rows).
    bool IsRowTicked(int row) const;
    /// Sets the row's tick.
    void SetRowTick(int row, bool ticked);
    /// Number of ticked rows.
    int GetTickedCount() const;
    /// Sets every row's tick.
    void SetAllTicks(bool ticked);

    /// Whether the column sorts (name, phone number, date).
    static bool IsSortColumn(int column);
    /// Sorts the rows by the column's field byte by byte (strcmp order), ascending or
    /// descending; rows move whole. Other columns sort nothing.
    void SortByColumn(int column, bool ascending);

    /// Appends name 0x04 phone 0x02 for every ticked row to numbers (0x02 and 0x04 dropped
    /// from the texts); the number of entries appended.
    int AppendTicked(std::string& numbers) const;
    /// The JSON text of the ticked rows ("name", "hpno") for the user; count gets their
    /// number; true when every row is ticked.
    bool BuildCheckedJson(const std::string& id, std::string& json, int& count) const;

    /// The row takes name, phone number and memo (cut to their widths), keeping the rest.
    void UpdateRow(const std::string& name, const std::string& phone, const std::string& memo,
                   int row);
    /// The first entry of group with oldPhone and oldName takes the new texts; false when
    /// none matches.
    bool UpdateEntry(const std::string& group, const std::string& oldPhone,
                     const std::string& oldName, const std::string& name, const std::string& phone,
                     const std::string& memo);

    /// Entries handed over since the program started.
    static int HandOverTotal();
    /// Adds to the running total; the new total.
    static int AddToHandOverTotal(int count);

  private:
    bool ValidRow(int row) const { return row >= 0 && row < RowCount(); }
};

}  // namespace pellora
