// Replaces the plain forms of operator new and delete with counting ones (the aligned forms keep
// the library's own, uncounted). Every thread's allocations count.
#include "bench_heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace pellora::bench {
namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* Take(std::size_t size) {
    // Size 0 still allocates one byte, so operator new returns a distinct pointer.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) return nullptr;
    // Counts the allocator's usable size, which Give subtracts again for the same pointer, so the
    // live count stays balanced across new and delete.
    const std::size_t usable = malloc_usable_size(p);
    const std::size_t live = g_live.fetch_add(usable, std::memory_order_relaxed) + usable;
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads peak, so the loop ends once peak is at least live,
    // whichever thread raised it.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}

void Give(void* p) {
    if (p == nullptr) return;
    g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void* TakeOrThrow(std::size_t size) {
    void* p = Take(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

std::size_t HeapCount::Live() { return g_live.load(std::memory_order_relaxed); }

std::size_t HeapCount::Peak() { return g_peak.load(std::memory_order_relaxed); }

// The new peak starts at the bytes still live rather than zero.
void HeapCount::ResetPeak() { g_peak.store(Live(), std::memory_order_relaxed); }

}  // namespace pellora::bench

// The throwing forms raise std::bad_alloc when malloc fails; the nothrow forms return null
// instead.
void* operator new(std::size_t size) { return pellora::bench::TakeOrThrow(size); }
void* operator new[](std::size_t size) { return pellora::bench::TakeOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return pellora::bench::Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return pellora::bench::Take(size);
}
void operator delete(void* p) noexcept { pellora::bench::Give(p); }
void operator delete[](void* p) noexcept { pellora::bench::Give(p); }
// Sized deletes ignore the size, since Give reads the usable size from the pointer.
void operator delete(void* p, std::size_t) noexcept { pellora::bench::Give(p); }
void operator delete[](void* p, std::size_t) noexcept { pellora::bench::Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { pellora::bench::Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { pellora::bench::Give(p); }
