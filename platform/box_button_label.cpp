/*
 * Maps a message-box result to its button's fixed UTF-8 label; Ok, and any value the switch does
 * not list, reach the confirm label.
 */
#include "platform/box_button_label.h"

namespace pellora {

const char* BoxButtonLabel(BoxResult result) {
    switch (result) {
        case BoxResult::Cancel:
            return "취소";
        case BoxResult::Yes:
            return "예(&Y)";
        case BoxResult::No:
            return "아니요(&N)";
        case BoxResult::Ok:
            break;
    }
    return "확인";
}

}  // namespace pellora
