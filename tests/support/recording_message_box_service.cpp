/*
 * Each box is recorded and traced before it is answered, so scripted boxes appear in Boxes too.
 */
#include "tests/support/recording_message_box_service.h"

#include "platform/ui_trace.h"

namespace pellora {

BoxResult RecordingMessageBoxService::Show(const BoxRequest& request) {
    boxes_.push_back(request);
    ui_trace::Box(request);
    // Scripted answers are used first, oldest first. Once they run out, each box gets its default
    // button.
    if (!answers_.empty()) {
        const BoxResult result = answers_.front();
        answers_.pop_front();
        return result;
    }
    const bool yesNo =
        request.buttons == BoxButtons::YesNo || request.buttons == BoxButtons::YesNoCancel;
    return yesNo ? BoxResult::Yes : BoxResult::Ok;
}

}  // namespace pellora
