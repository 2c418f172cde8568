#pragma once
// The C++ heap of this process, counted by the benchmark's own operator new and delete.

#include <cstddef>

namespace pellora::bench {

/// The bytes live on the C++ heap (every operator new not yet deleted, by the allocator's
/// usable size) and the highest that count reached since the last ResetPeak.
class HeapCount {
  public:
    /// Bytes live now.
    static std::size_t Live();
    /// Highest live count since the last ResetPeak.
    static std::size_t Peak();
    /// Starts a new peak at the live count.
    static void ResetPeak();
};

}  // namespace pellora::bench
