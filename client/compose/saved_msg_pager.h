#pragma once
// Pages of a saved-message box: the list is shown from its end backwards, N items a page.

#include <cstddef>
#include <optional>

namespace pellora {

/// Number of pages for count items, perPage a page (0 for an empty list).
int SavedPageCount(std::size_t count, int perPage);

/// Index (from 0 at the list's start) of the item shown in slot (from 1) of page (from 1), or
/// nothing when that slot is empty.
std::optional<std::size_t> SavedSlotIndex(std::size_t count, int perPage, int page, int slot);

/// Whether page (from 1) shows no item.
bool SavedPageEmpty(std::size_t count, int perPage, int page);

}  // namespace pellora
