/*
 * Implements the form state's helpers: a drop-down list's selection rules, and the mapping from a
 * placeholder number to its tick and its column list.
 */
#include "client/form/main_view_form.h"

#include <utility>

namespace pellora {

std::string ComboState::SelectedText() const {
    // Both ends are checked, so -1 or a selection left past the end of a shorter list gives an
    // empty text.
    if (selection < 0 || selection >= static_cast<int>(items.size())) return {};
    return items[static_cast<std::size_t>(selection)];
}

void ComboState::Refill(std::vector<std::string> newItems) {
    items = std::move(newItems);
    // Refilling with no items leaves no selection instead of a dangling 0.
    selection = items.empty() ? -1 : 0;
}

void ComboState::Empty() {
    items.clear();
    selection = -1;
}

bool& MainViewForm::Combine(int n) {
    switch (n) {
        case 1:
            return m_bCombine1;
        case 2:
            return m_bCombine2;
        case 3:
            return m_bCombine3;
        // Any n other than 1 to 3, such as 0 or 5, falls to placeholder 4.
        default:
            return m_bCombine4;
    }
}

ComboState& MainViewForm::CombineList(int n) {
    switch (n) {
        case 1:
            return m_comboCombine1;
        case 2:
            return m_comboCombine2;
        case 3:
            return m_comboCombine3;
        default:
            return m_comboCombine4;
    }
}

}  // namespace pellora
