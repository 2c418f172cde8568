/*
 * Removes from the send list the items shown by a range of preview rows, before the grid deletes
 * the rows. It reads the number in column 0 of each row, sorts those numbers, and erases each item
 * whose m_nPreviewRow is among them unless busy holds it back.
 */
#include "client/send/send_preview_rows.h"

#include <algorithm>
#include <vector>

#include "client/send/send_text_rules.h"

namespace pellora {

int RemovePreviewRows(const GridModel& grid, int firstRow, int count, SendList& list,
                      const std::function<bool(const CSendRowItem&)>& busy) {
    // Row 0 is the header, so a range starting there, or an empty range, removes nothing.
    if (count <= 0 || firstRow < 1) return 0;
    std::vector<int> numbers;
    // Clamps to the grid's last row; a row without a positive leading number is skipped.
    const int last = std::min(grid.RowCount() - 1, firstRow + count - 1);
    for (int r = firstRow; r <= last; ++r) {
        const int number = send_rules::LeadingNumber(grid.Text(r, 0));
        if (number > 0) numbers.push_back(number);
    }
    if (numbers.empty()) return 0;
    std::sort(numbers.begin(), numbers.end());
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<CSendRowItem>& item) {
                                  if (!std::binary_search(numbers.begin(), numbers.end(),
                                                          item->m_nPreviewRow)) {
                                      return false;
                                  }
                                  // An empty busy function holds no item back.
                                  return !(busy && busy(*item));
                              }),
               list.end());
    return static_cast<int>(before - list.size());
}

}  // namespace pellora
