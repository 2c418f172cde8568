#pragma once
// Reading the grid's data rows into recipient records.

#include <array>
#include <vector>

#include "client/recipients/grid_model.h"
#include "client/sending/recipient_record.h"

namespace pellora {

/// Where the numbers and the placeholder texts are read.
struct RecipientColumns {
    int receiver = 0;                                ///< grid column of the numbers
    std::array<int, 4> placeholder{-1, -1, -1, -1};  ///< column of "<@n@>", -1 when not ticked
};

/// Fills records (emptied first) with one record per data row whose number is 8 to 15 bytes
/// long and holds no byte below 0x20, in grid order; returns the number of the other data
/// rows. Placeholder texts lose the bytes 0x00, 0x02 and 0x04. A column the grid lacks reads as
/// empty text.
int CollectRecipients(const GridModel& grid, const RecipientColumns& columns,
                      std::vector<RecipientRecord>& records);

/// The same for the data rows first to last (1 = the first data row; rows past the grid are
/// none), appending to records and numbering on from them; returns the number of bad rows.
int CollectRecipientRows(const GridModel& grid, const RecipientColumns& columns, int first,
                         int last, std::vector<RecipientRecord>& records);

}  // namespace pellora
