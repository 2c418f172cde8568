#pragma once
// The built send list: the messages not yet sent, in sending order.

#include <deque>
#include <memory>

#include "client/sending/send_row_item.h"

namespace pellora {

/// The main view's send list; it owns its items.
using SendList = std::deque<std::unique_ptr<CSendRowItem>>;

}  // namespace pellora
