/*
 * Reads the receiver column of each grid data row into numbered recipient records. Rows whose
 * number fails the length or control-byte rule are skipped and counted. CollectRecipients starts
 * afresh over the whole grid; CollectRecipientRows appends one block of rows at a time.
 */
#include "client/sending/recipient_collector.h"

#include <algorithm>

#include "client/sending/send_text_rules.h"

namespace pellora {

int CollectRecipients(const GridModel& grid, const RecipientColumns& columns,
                      std::vector<RecipientRecord>& records) {
    records.clear();
    const int rows = grid.RowCount();
    // Row 0 is not a data row, so a grid with fewer than two rows yields nothing.
    if (rows < 2) return 0;
    records.reserve(static_cast<std::size_t>(rows - 1));
    return CollectRecipientRows(grid, columns, 1, rows - 1, records);
}

int CollectRecipientRows(const GridModel& grid, const RecipientColumns& columns, int first,
                         int last, std::vector<RecipientRecord>& records) {
    // last is cut to the final grid row and first raised to 1, so bounds outside the grid read
    // only rows that exist.
    last = std::min(last, grid.RowCount() - 1);
    int bad = 0;
    for (int r = std::max(first, 1); r <= last; ++r) {
        const std::string_view phone = grid.Text(r, columns.receiver);
        if (phone.size() < 8 || phone.size() > 15 || send_rules::HasControlByte(phone)) {
            ++bad;
            continue;
        }
        RecipientRecord& record = records.emplace_back();
        // Numbering follows the list size after the append. A block appended to 10 records numbers
        // its first good row 11, and skipped rows leave no gap.
        record.m_nSeq = static_cast<int>(records.size());
        record.m_strPhone.assign(phone);
        for (std::size_t n = 0; n < 4; ++n) {
            // SetCol needs ascending n, which this loop keeps.
            if (columns.placeholder[n] < 0) continue;
            const std::string_view text = grid.Text(r, columns.placeholder[n]);
            record.SetCol(n, send_rules::WithoutRecordBytes(text));
        }
    }
    return bad;
}

}  // namespace pellora
