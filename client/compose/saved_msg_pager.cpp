/*
 * Paging arithmetic for the saved-message boxes, counting slots from the end of the list, so page
 * 1, slot 1 is the last item.
 */
#include "client/compose/saved_msg_pager.h"

namespace pellora {

int SavedPageCount(std::size_t count, int perPage) {
    if (perPage <= 0) return 0;
    const std::size_t n = static_cast<std::size_t>(perPage);
    return static_cast<int>((count + n - 1) / n);
}

std::optional<std::size_t> SavedSlotIndex(std::size_t count, int perPage, int page, int slot) {
    if (perPage <= 0 || page < 1 || slot < 1 || slot > perPage) return std::nullopt;
    // Position counted from the end of the list, the last item being 1.
    const std::size_t fromEnd =
        static_cast<std::size_t>(perPage) * static_cast<std::size_t>(page - 1) +
        static_cast<std::size_t>(slot);
    // For example, with 13 items at 6 a page, page 3 slot 1 gives fromEnd 13 and index 0, while
    // slot 2 gives 14 and is empty.
    if (fromEnd > count) return std::nullopt;
    return count - fromEnd;
}

bool SavedPageEmpty(std::size_t count, int perPage, int page) {
    return !SavedSlotIndex(count, perPage, page, 1).has_value();
}

}  // namespace pellora
