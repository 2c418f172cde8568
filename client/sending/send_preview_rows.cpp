/*
 * Keeps, per preview data row, the m_nPreviewRow of the item shown there, so a row deletion in the
 * grid maps back to items. Show records the numbers in list order, TakeRows cuts the deleted rows
 * out and returns their numbers, and RemoveNumberedItems erases the matching items.
 */
#include "client/sending/send_preview_rows.h"

#include <algorithm>

namespace pellora {

void PreviewRows::Show(const SendList& list) {
    m_shown = true;
    m_numbers.clear();
    m_numbers.reserve(list.size());
    for (const auto& item : list) m_numbers.push_back(item->m_nPreviewRow);
}

void PreviewRows::Clear() {
    m_shown = false;
    m_numbers.clear();
    m_numbers.shrink_to_fit();
}

std::vector<int> PreviewRows::TakeRows(int firstRow, int count) {
    std::vector<int> taken;
    // The rows the grid deletes: none from the header on, at most those that exist.
    const int last = std::min(firstRow + count - 1, Rows());
    if (!m_shown || firstRow < 1 || count <= 0 || firstRow > last) return taken;
    const auto begin = m_numbers.begin() + (firstRow - 1);
    const auto end = m_numbers.begin() + last;
    taken.assign(begin, end);
    m_numbers.erase(begin, end);
    // Sorted because RemoveNumberedItems looks the numbers up by binary search.
    std::sort(taken.begin(), taken.end());
    return taken;
}

int RemoveNumberedItems(SendList& list, const std::vector<int>& numbers) {
    if (numbers.empty()) return 0;
    const auto removed = std::erase_if(list, [&](const std::unique_ptr<CSendRowItem>& item) {
        return std::binary_search(numbers.begin(), numbers.end(), item->m_nPreviewRow);
    });
    return static_cast<int>(removed);
}

}  // namespace pellora
