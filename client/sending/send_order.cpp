/*
 * Orders the recipients in one call by running SendOrderSteps until it is done;
 * OrderRecipientsByText forces text sorting, while OrderRecipients lets the steps choose compact
 * keys or texts.
 */
#include "client/sending/send_order.h"

#include <cstddef>

#include "client/sending/send_order_steps.h"

namespace pellora {

namespace {

SendOrder AtOnce(SendOrderSteps& steps) {
    // The largest possible work lets each Step go as far as it can, and looping until it returns
    // true means Take gets the finished order.
    while (!steps.Step(static_cast<std::size_t>(-1))) {
    }
    return steps.Take();
}

}  // namespace

SendOrder OrderRecipients(const std::vector<RecipientRecord>& recipients, bool dedupe,
                          const std::vector<std::string>* rejects) {
    SendOrderSteps steps(recipients, dedupe, rejects);
    return AtOnce(steps);
}

SendOrder OrderRecipientsByText(const std::vector<RecipientRecord>& recipients, bool dedupe,
                                const std::vector<std::string>* rejects) {
    SendOrderSteps steps(recipients, dedupe, rejects, true);
    return AtOnce(steps);
}

}  // namespace pellora
