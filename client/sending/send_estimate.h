#pragma once
// The byte estimate of one message, announced (summed) in the check request.

#include "client/sending/send_row_item.h"
#include "client/shell/shared_state.h"

namespace pellora {

/// The estimate of item for message type msgType (0 SMS, 1 LMS, 2 MMS) with imageCount
/// pictures, from the record values and picture sizes of state.
long long EstimateItemBytes(const CSendRowItem& item, int msgType, int imageCount,
                            const SharedState& state);

}  // namespace pellora
