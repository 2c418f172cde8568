#pragma once
// The list reply of the saved-message pages.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "client/compose/saved_msg_item.h"

namespace pellora {

/// Which members a box reads and the width each is cut to, in bytes; 0: not read (left empty).
struct SavedMessageWidths {
    std::size_t idx = 15;
    std::size_t title = 0;
    std::size_t msg = 0;
    std::size_t img = 0;  ///< each of "img1", "img2", "img3"
};

/// Widths of the SMS, LMS and MMS boxes.
inline constexpr SavedMessageWidths kSmsSavedWidths{15, 0, 127, 0};
inline constexpr SavedMessageWidths kLmsSavedWidths{15, 67, 3999, 0};
inline constexpr SavedMessageWidths kMmsSavedWidths{15, 67, 3999, 255};

/// The result of parsing a list reply.
struct SavedListParse {
    bool ok = false;                 ///< false: not JSON, or JSON of another shape
    std::vector<CMsgBoxItem> items;  ///< in the reply's array order
};

/// Parses {"<userId>": [{"idx": "...", "msg": "...", ...}, ...]}. A missing (or null) member
/// for the user, or an empty array, is an empty list. A member read as text stops at its first
/// zero byte and is cut to its width keeping whole CP949 characters; a missing or null member
/// is empty. Anything else (root not an object, the user's member not an array, an entry not an
/// object, a read member not a text, nesting deeper than a list needs) fails.
SavedListParse ParseSavedMessages(std::string_view reply, const std::string& userId,
                                  const SavedMessageWidths& widths);

}  // namespace pellora
