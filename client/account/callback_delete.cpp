/*
 * Runs the callback dialog's delete loop over an abstract row list. It asks through the box
 * service before each delete and sends each request through the given callback. Every box is a
 * copy of box with only its text, icon and buttons replaced.
 */
#include "client/account/callback_delete.h"

#include "client/account/view_texts.h"
#include "platform/cp949.h"

namespace pellora {

CallbackDeleteOutcome RunCallbackDelete(
    CallbackRows& rows, MessageBoxService& boxes, const BoxRequest& box,
    const std::function<bool(const std::string&)>& deleteNumber) {
    auto show = [&](const std::string& text, BoxIcon icon, BoxButtons buttons) {
        BoxRequest request = box;
        request.text = text;
        request.icon = icon;
        request.buttons = buttons;
        return boxes.Show(request);
    };
    int deleted = 0;
    // i moves on only past rows that are unticked or declined. After Remove, the same i names the
    // row that moved up, so nothing is skipped; Count() is read again on each pass because removal
    // shrinks it.
    int i = 0;
    while (i < rows.Count()) {
        if (!rows.IsTicked(i)) {
            ++i;
            continue;
        }
        const std::string number = rows.Number(i);
        // The row number is CP949 while box texts are UTF-8, hence the conversion before the
        // question tail is added.
        const std::string question = cp949::ToUtf8(number) + texts::kDeleteQuestionTail;
        if (show(question, BoxIcon::Error, BoxButtons::YesNo) != BoxResult::Yes) {
            ++i;
            continue;
        }
        if (!deleteNumber(number)) {
            show(texts::kServerTrouble, BoxIcon::Error, BoxButtons::Ok);
            // Rows removed before the failure stay removed, and no result box follows this one.
            return CallbackDeleteOutcome::Failed;
        }
        rows.Remove(i);
        ++deleted;
    }
    if (deleted > 0) {
        show(texts::kDeleted, BoxIcon::None, BoxButtons::Ok);
        return CallbackDeleteOutcome::Deleted;
    }
    show(texts::kNothingToDelete, BoxIcon::Error, BoxButtons::Ok);
    return CallbackDeleteOutcome::None;
}

}  // namespace pellora
