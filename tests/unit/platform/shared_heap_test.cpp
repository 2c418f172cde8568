// One heap for every thread: what a worker allocates comes from the heap the main thread uses,
// so a worker's pages stay for the next one.

#include "platform/shared_heap.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace pellora {
namespace {

// The heaps (arenas) the allocator holds now, as it reports them.
int HeapCount() {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = ::open_memstream(&text, &size);
    if (out == nullptr) return -1;
    ::malloc_info(0, out);
    std::fclose(out);
    const std::string report(text, size);
    std::free(text);
    int heaps = 0;
    for (std::size_t at = report.find("<heap nr="); at != std::string::npos;
         at = report.find("<heap nr=", at + 1)) {
        ++heaps;
    }
    return heaps;
}

TEST(SharedHeap, WorkersAllocateFromTheOneHeapOfTheProcess) {
    ShareOneHeap();
    ASSERT_EQ(HeapCount(), 1);
    std::vector<std::thread> workers;
    std::vector<void*> blocks(4, nullptr);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        workers.emplace_back([&blocks, i] { blocks[i] = std::malloc(64 << 10); });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(HeapCount(), 1) << "no worker made a heap of its own";
    for (void* block : blocks) std::free(block);
}

}  // namespace
}  // namespace pellora
