/*
 * Answers boxes without showing them when the environment variable is exactly "1": Show records
 * each box in the UI trace, then says Yes to Yes/No and Yes/No/Cancel boxes and Ok to every other
 * kind.
 */
#include "updater/auto_answer_box_service.h"

#include <cstdlib>
#include <cstring>

#include "platform/ui_trace.h"

namespace pellora::updater {

bool BoxAutoAnswerRequested() {
    const char* value = std::getenv(kBoxAutoAnswerVariable);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

BoxResult AutoAnswerBoxService::Show(const BoxRequest& request) {
    ui_trace::Box(request);
    switch (request.buttons) {
        case BoxButtons::YesNo:
        case BoxButtons::YesNoCancel:
            return BoxResult::Yes;
        default:
            return BoxResult::Ok;
    }
}

}  // namespace pellora::updater
