// The "|" pages: balance, callback list and callback details.
#include "client/account/balance_reply.h"
#include "client/account/bar_fields.h"
#include "client/account/callback_reply.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(bar_pages) {
    // The first byte's low bit picks cutShort, so one corpus exercises both modes; empty data
    // gives false.
    const bool cutShort = !data.empty() && (data[0] & 1) != 0;
    (void)pellora::SplitBars(data, cutShort);
    (void)pellora::ParseBalanceReply(data);
    // Each parsed number is then checked, so IsOfferableCallback sees parser output.
    for (const std::string& number : pellora::ParseCallbackList(data, cutShort))
        (void)pellora::IsOfferableCallback(number);
    (void)pellora::ParseCallbackDetail(data, cutShort);
}
