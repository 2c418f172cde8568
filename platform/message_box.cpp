/*
 * Maps each box icon to the lowercase name written in the UI trace.
 */
#include "platform/message_box.h"

namespace pellora {

const char* BoxIconName(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Error:
            return "error";
        case BoxIcon::Warning:
            return "warning";
        case BoxIcon::Information:
            return "information";
        case BoxIcon::Question:
            return "question";
        case BoxIcon::None:
            break;
    }
    // None, and any value outside the enumerators, falls out of the switch to "none".
    return "none";
}

}  // namespace pellora
