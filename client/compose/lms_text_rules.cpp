/*
 * Applies an LMS byte limit: CheckLmsText counts the text with cp949::MessageLength and fills cut
 * only past the limit. LmsCounterText formats the body counter.
 */
#include "client/compose/lms_text_rules.h"

#include "platform/cp949.h"

namespace pellora {

LmsCheck CheckLmsText(std::string_view text, std::size_t limit) {
    LmsCheck check;
    check.count = cp949::MessageLength(text);
    // A count equal to the limit passes; for example, exactly 2000 bytes is not cut.
    if (check.count > limit) {
        check.over = true;
        check.cut = std::string(cp949::CutMessage(text, limit));
    }
    return check;
}

// The label always names 2000; for example, 15 gives "15 / 2000 byte".
std::string LmsCounterText(std::size_t count) { return std::to_string(count) + " / 2000 byte"; }

}  // namespace pellora
