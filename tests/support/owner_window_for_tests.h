#pragma once
// Owner windows for tests that run without the toolkit.

#include "platform/owner_window.h"

namespace pellora {

/// Makes owners that stand for a test's own objects.
struct OwnerWindowTestAccess {
    /// An owner that is the same exactly for the same tag.
    static OwnerWindow Tagged(const void* tag) { return OwnerWindow(const_cast<void*>(tag)); }
};

}  // namespace pellora
