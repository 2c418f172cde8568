/*
 * Keeps the cached groups and entries and turns one group's entries into the list rows. SelectRows
 * rebuilds the rows from the entry cache, so it has to run before any row call; until then the
 * rows are empty and every row index is out of range. Ticks, sorting and UpdateRow act only on
 * those rows. AppendTicked and BuildCheckedJson export the ticked rows. UpdateEntry edits the
 * entry cache separately. The hand-over total is static, so every AddrBook shares it.
 */
#include "client/addressbook/addr_book_model.h"

#include <algorithm>
#include <cstring>

#include "client/addressbook/addr_json.h"

namespace pellora {
namespace {

// One counter for the whole process, shared by every AddrBook and changed only through
// AddToHandOverTotal.
int s_nHandOverTotal = 0;

// Drops the two bytes that AppendTicked uses as separators, so a name or phone number cannot split
// its own record: "Kim\x04A" becomes "KimA".
std::string WithoutSeparators(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != '\x02' && c != '\x04') out += c;
    }
    return out;
}

// Any column other than name or phone number falls back to the creation date; SortByColumn filters
// columns through IsSortColumn first, so only kCreDate reaches that default.
const std::string& SortField(const AddrListRow& row, int column) {
    switch (column) {
        case addr_column::kName:
            return row.name;
        case addr_column::kHpNo:
            return row.hpno;
        default:
            return row.credate;
    }
}

}  // namespace

// Appends at the end, so groups added during this opening follow those from the server's reply.
void AddrBook::AddGroupRecord(const std::string& name) {
    m_listGroups.push_back(AddrGroupRecord::Make("", name));
}

bool AddrBook::HasGroup(const std::string& name) const {
    return std::any_of(m_listGroups.begin(), m_listGroups.end(),
                       [&](const AddrGroupRecord& g) { return g.grpname == name; });
}

// Rebuilding drops every earlier tick and sort order. Only entries of the group are counted, so
// numbers stay consecutive: with entries in groups A, B, A, selecting A gives rows "1" and "2".
// The reserve uses the whole cache size as an upper bound.
void AddrBook::SelectRows(const std::string& group) {
    m_strCurGroup = group;
    m_arrRows.clear();
    m_arrRows.reserve(m_listEntries.size());
    int n = 1;
    for (const AddrEntryRecord& e : m_listEntries) {
        if (e.groupname != group) continue;
        AddrListRow row;
        row.no = std::to_string(n);
        row.credate = e.credate;
        row.hpno = e.hpno;
        row.name = e.name;
        row.memo = e.etc;
        m_arrRows.push_back(std::move(row));
        ++n;
    }
}

// Returns a copy, and an unknown column gives empty text just like an out-of-range row.
std::string AddrBook::CellText(int row, int column) const {
    if (!ValidRow(row)) return {};
    const AddrListRow& r = m_arrRows[static_cast<std::size_t>(row)];
    switch (column) {
        case addr_column::kNo:
            return r.no;
        case addr_column::kName:
            return r.name;
        case addr_column::kHpNo:
            return r.hpno;
        case addr_column::kMemo:
            return r.memo;
        case addr_column::kCreDate:
            return r.credate;
        default:
            return {};
    }
}

bool AddrBook::IsRowTicked(int row) const {
    return ValidRow(row) && m_arrRows[static_cast<std::size_t>(row)].ticked;
}

void AddrBook::SetRowTick(int row, bool ticked) {
    if (ValidRow(row)) m_arrRows[static_cast<std::size_t>(row)].ticked = ticked;
}

int AddrBook::GetTickedCount() const {
    return static_cast<int>(std::count_if(m_arrRows.begin(), m_arrRows.end(),
                                          [](const AddrListRow& r) { return r.ticked; }));
}

void AddrBook::SetAllTicks(bool ticked) {
    for (AddrListRow& r : m_arrRows) r.ticked = ticked;
}

bool AddrBook::IsSortColumn(int column) {
    return column == addr_column::kName || column == addr_column::kHpNo ||
           column == addr_column::kCreDate;
}

// strcmp compares bytes as unsigned char, so CP949 text orders by raw bytes. std::sort is not
// stable, so rows with equal keys may swap. The "no" text moves with its row, so after sorting the
// numbers no longer count in order.
void AddrBook::SortByColumn(int column, bool ascending) {
    if (!IsSortColumn(column)) return;
    std::sort(m_arrRows.begin(), m_arrRows.end(),
              [column, ascending](const AddrListRow& a, const AddrListRow& b) {
                  const int order =
                      std::strcmp(SortField(a, column).c_str(), SortField(b, column).c_str());
                  return ascending ? order < 0 : order > 0;
              });
}

// Appends to numbers instead of replacing it. For example, ticked rows (Kim, 010) and (Lee, 011)
// add "Kim\x04010\x02Lee\x04011\x02" and return 2.
int AddrBook::AppendTicked(std::string& numbers) const {
    int k = 0;
    for (const AddrListRow& r : m_arrRows) {
        if (!r.ticked) continue;
        numbers += WithoutSeparators(r.name);
        numbers += '\x04';
        numbers += WithoutSeparators(r.hpno);
        numbers += '\x02';
        ++k;
    }
    return k;
}

// The memo is sent empty whatever the row holds. The result compares the ticked count with the row
// count, so an empty row list also returns true (0 == 0).
bool AddrBook::BuildCheckedJson(const std::string& id, std::string& json, int& count) const {
    std::vector<AddrJsonEntry> entries;
    for (const AddrListRow& r : m_arrRows) {
        if (r.ticked) entries.push_back({r.name, r.hpno, ""});
    }
    count = static_cast<int>(entries.size());
    json = WriteAddrJson(id, entries, false);
    return count == RowCount();
}

// Changes only the shown row; the entry cache is updated through UpdateEntry, and the edit dialog
// calls both.
void AddrBook::UpdateRow(const std::string& name, const std::string& phone, const std::string& memo,
                         int row) {
    if (!ValidRow(row)) return;
    AddrListRow& r = m_arrRows[static_cast<std::size_t>(row)];
    r.name = CutField(name, addr_width::kName);
    r.hpno = CutField(phone, addr_width::kHpNo);
    r.memo = CutField(memo, addr_width::kEtc);
}

// Entries are matched by group, old phone number and old name, compared as stored. Only the first
// match changes; a duplicate after it keeps its old texts.
bool AddrBook::UpdateEntry(const std::string& group, const std::string& oldPhone,
                           const std::string& oldName, const std::string& name,
                           const std::string& phone, const std::string& memo) {
    for (AddrEntryRecord& e : m_listEntries) {
        if (e.groupname == group && e.hpno == oldPhone && e.name == oldName) {
            e.name = CutField(name, addr_width::kName);
            e.hpno = CutField(phone, addr_width::kHpNo);
            e.etc = CutField(memo, addr_width::kEtc);
            return true;
        }
    }
    return false;
}

int AddrBook::HandOverTotal() { return s_nHandOverTotal; }

// Returns the sum after adding, so a caller gets the new total without a second call.
int AddrBook::AddToHandOverTotal(int count) {
    s_nHandOverTotal += count;
    return s_nHandOverTotal;
}

}  // namespace pellora
