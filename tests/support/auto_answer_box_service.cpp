/*
 * Answers every box at once after tracing it: Yes for Yes/No and Yes/No/Cancel boxes, Ok for any
 * other buttons.
 */
#include "tests/support/auto_answer_box_service.h"

#include "platform/ui_trace.h"

namespace pellora::test {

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

}  // namespace pellora::test
