#pragma once
// Row deletion on the preview: the deleted rows' messages leave the send list too.

#include <functional>

#include "client/send/grid_model.h"
#include "client/send/send_list.h"

namespace pellora {

/// Called before 행삭제 deletes count rows from firstRow (model rows, 1 = first data row) of a
/// grid that shows the preview of list: removes the items whose numbers those rows show in
/// column 0, except items for which busy is true (a record of theirs is on the wire). Returns
/// the number of items removed.
int RemovePreviewRows(const GridModel& grid, int firstRow, int count, SendList& list,
                      const std::function<bool(const CSendRowItem&)>& busy = {});

}  // namespace pellora
