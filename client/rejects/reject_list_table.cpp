/*
 * Keeps the dialog's rows in memory, top first, and turns them into the fifty slot values of the
 * Reject section. Load fills the rows from the table file, AddFile runs a chosen path through a
 * fixed series of checks before inserting a ticked row, and Remove and SetTicked edit rows by
 * index. Apply writes every slot in one call, so slots past the last row are overwritten with
 * "NONE,". Nothing reaches the file before Apply.
 */
#include "client/rejects/reject_list_table.h"

#include <algorithm>

#include "platform/cp949.h"
#include "platform/own_folder.h"
#include "platform/profile.h"

namespace pellora {
namespace {

/// The longest state a slot value starts with ("FALSE,"); a row may be unticked before 적용.
constexpr std::size_t kLongestStatePrefix = 6;

// Decides whether the CP949 path can go into a slot and read back as the same file. Bytes below
// 0x20, line breaks included, would break the value's line. A trailing blank or tab would be
// trimmed on reading. The final round trip to UTF-8 must reproduce the chosen path exactly, so any
// character the conversion changes or drops is refused.
bool Storable(const std::string& utf8Path, const std::string& cp949Path) {
    for (const char c : cp949Path) {
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    // Values are read back without their surrounding blanks, and the path ends the value.
    if (!cp949Path.empty() && (cp949Path.back() == ' ' || cp949Path.back() == '\t')) return false;
    return cp949::ToUtf8(cp949Path) == utf8Path;
}

}  // namespace

// NoPath and NotStorable share one message. Added gives empty text, which a caller can test for.
std::string RejectAddRefusalText(RejectAddResult result) {
    switch (result) {
        case RejectAddResult::Added:
            return {};
        case RejectAddResult::NoPath:
        case RejectAddResult::NotStorable:
            return "화일경로가 존재하지 않습니다.";
        case RejectAddResult::NoName:
            return "화일이 존재하지 않습니다.";
        case RejectAddResult::HasComma:
            return "쉼표(,)가 들어간 화일은 등록할 수 없습니다.";
        case RejectAddResult::TooLong:
            return "화일경로가 너무 길어 등록할 수 없습니다.";
        case RejectAddResult::Duplicate:
            return "중복화일이 존재합니다!";
        case RejectAddResult::Full:
            return "수신거부 목록은 50개까지 등록할 수 있습니다.";
    }
    // Reached only by a value outside the enumerators; it gives the same empty text as Added.
    return {};
}

std::string RejectSaveFailedText() { return "수신거부 목록을 저장하지 못했습니다."; }

RejectListTable::RejectListTable(std::string workDir) : m_workDir(std::move(workDir)) {}

// Each list goes through AddRow, which inserts at the top, so the rows end up in the reverse of
// the order ReadRejectTable returns them.
void RejectListTable::Load() {
    m_rows.clear();
    for (const RejectList& list : ReadRejectTable(TablePath())) {
        AddRow(list.state, list.name, list.path);
    }
}

void RejectListTable::AddRow(const std::string& state, const std::string& name,
                             const std::string& path) {
    // Only the exact string "TRUE" ticks a row, so "true" or "TRUE " leaves it unticked. The new
    // row becomes slot 1 on the next Apply.
    m_rows.insert(m_rows.begin(), RejectRow{state == "TRUE", name, path});
}

// The checks run in this order and the first that fails decides the result. For example, a
// duplicate path that also holds a comma reports HasComma. Fullness is checked last.
RejectAddResult RejectListTable::AddFile(const std::string& chosenPath) {
    if (chosenPath.empty()) return RejectAddResult::NoPath;
    // The name is whatever follows the last '/', so a path ending in '/' gives NoName.
    const std::size_t slash = chosenPath.find_last_of('/');
    const std::string nameUtf8 =
        slash == std::string::npos ? chosenPath : chosenPath.substr(slash + 1);
    if (nameUtf8.empty()) return RejectAddResult::NoName;
    // Commas separate state, name and path inside a slot value, and checking the whole path covers
    // the name too.
    if (chosenPath.find(',') != std::string::npos) return RejectAddResult::HasComma;
    const std::string path = cp949::FromUtf8(chosenPath);
    if (!Storable(chosenPath, path)) return RejectAddResult::NotStorable;
    const std::string name = cp949::FromUtf8(nameUtf8);
    // The length is counted in CP949 bytes with the longer "FALSE," prefix and the comma between
    // name and path. A row accepted ticked therefore still fits after being unticked. Example: a
    // 10-byte name and a 40-byte path give 6+10+1+40 = 57.
    if (kLongestStatePrefix + name.size() + 1 + path.size() > kRejectValueMax) {
        return RejectAddResult::TooLong;
    }
    // Paths are compared as CP949 bytes, so the same file spelled differently counts as new.
    const bool listed = std::any_of(m_rows.begin(), m_rows.end(),
                                    [&](const RejectRow& row) { return row.path == path; });
    if (listed) return RejectAddResult::Duplicate;
    if (Full()) return RejectAddResult::Full;
    AddRow("TRUE", name, path);
    return RejectAddResult::Added;
}

// Indexes are sorted, deduplicated and erased from the highest down, so an erase never shifts a
// row still to be removed. For example, {0, 2, 2} erases row 2 and then row 0.
void RejectListTable::Remove(const std::vector<int>& indexes) {
    std::vector<int> sorted(indexes);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (*it >= 0 && static_cast<std::size_t>(*it) < m_rows.size()) {
            m_rows.erase(m_rows.begin() + *it);
        }
    }
}

void RejectListTable::SetTicked(int index, bool ticked) {
    if (index >= 0 && static_cast<std::size_t>(index) < m_rows.size())
        m_rows[index].ticked = ticked;
}

// Row i goes to slot i+1. Rows past kRejectSlots have no slot and are not written.
std::array<std::string, kRejectSlots> RejectListTable::SlotValues() const {
    std::array<std::string, kRejectSlots> values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i < m_rows.size()) {
            const RejectRow& row = m_rows[i];
            values[i] = (row.ticked ? "TRUE," : "FALSE,") + row.name + "," + row.path;
        } else {
            values[i] = "NONE,";
        }
    }
    return values;
}

// One entry per slot key, 1 through kRejectSlots, is passed to a single WriteStrings call. Its
// result is the result of Apply.
bool RejectListTable::Apply() const {
    // msg is made when missing and used only as a real folder; the 50 slots are one save.
    const OwnFolder folder(m_workDir, "msg", true);
    Profile table(folder, "KESTRIN.ini");
    const std::array<std::string, kRejectSlots> values = SlotValues();
    std::vector<ProfileEntry> entries;
    for (int slot = 1; slot <= kRejectSlots; ++slot) {
        entries.emplace_back(RejectSlotKey(slot), values[slot - 1]);
    }
    return table.WriteStrings("Reject", entries);
}

}  // namespace pellora
