#include "client/sending/sms_text.h"

#include "platform/cp949.h"

namespace pellora {

std::string SmsCounterText(std::size_t count) { return std::to_string(count) + " / 90 byte"; }

SmsCheck CheckSmsText(std::string_view text) {
    SmsCheck check;
    check.count = cp949::MessageLength(text);
    if (check.count > kSmsLimit) {
        check.over = true;
        check.cut = std::string(cp949::CutMessage(text, kSmsLimit));
    }
    return check;
}

std::string EscapeSavedMessage(std::string_view text) {
    const std::string lf = cp949::CrLfToLf(text);
    std::string out;
    out.reserve(lf.size() + lf.size() / 8);
    // Doubling the backslashes first leaves exactly one before each apostrophe. Neither byte
    // occurs as the second byte of a CP949 character, so a byte scan is safe.
    for (const char c : lf) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\'') {
            out += "\\'";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace pellora
