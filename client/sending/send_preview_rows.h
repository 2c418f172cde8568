#pragma once
// Which messages of the send list the preview rows of the grid show, row by row, so that 행삭제
// on a preview takes exactly the deleted rows' messages out of the send list.

#include <vector>

#include "client/sending/send_list.h"

namespace pellora {

/// The preview the grid shows, as the number (m_nPreviewRow) of the item each data row shows.
/// It follows the grid's rows, not their texts: emptying a cell changes nothing here.
class PreviewRows {
  public:
    /// The grid now shows the preview of list: one data row per item, in list order.
    void Show(const SendList& list);
    /// The grid's content was replaced or reset: it shows no preview.
    void Clear();
    /// The grid shows a preview.
    bool Shown() const { return m_shown; }
    /// The number of preview rows still shown.
    int Rows() const { return static_cast<int>(m_numbers.size()); }

    /// 행삭제 of count rows from firstRow (model rows, 1 = the first data row): forgets those
    /// rows and returns, ascending, the numbers of the items they showed (none when the grid
    /// shows no preview or firstRow is the header; rows past the preview are ignored).
    std::vector<int> TakeRows(int firstRow, int count);

  private:
    bool m_shown = false;
    std::vector<int> m_numbers;  // per data row, from row 1
};

/// Removes from list the items whose m_nPreviewRow is one of numbers (ascending); returns how
/// many went.
int RemoveNumberedItems(SendList& list, const std::vector<int>& numbers);

}  // namespace pellora
