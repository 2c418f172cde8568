/*
 * Publishes each fuzzer input in a file shared with a watchdog process. The file named by
 * PELLORA_FUZZ_CURRENT_INPUT is sized and mapped once, and every later call writes into that
 * mapping: first the size, then the bytes, then a release fence and the bumped counter, so the
 * counter changes only after the rest is in place. After noting, an input equal to
 * PELLORA_FUZZ_STALL_INPUT blocks the process forever.
 */
#include "tests/fuzz/current_input.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace pellora::fuzz {
namespace {

// Counter at offset 0, size at offset 8, bytes from 16.
constexpr std::size_t kHeader = 16;

/// The shared mapping, nullptr when no watchdog asked for it.
unsigned char* Mapping() {
    // Computed once; any failing step leaves nullptr for the whole process, which turns noting
    // off.
    static unsigned char* const mapping = []() -> unsigned char* {
        const char* path = std::getenv("PELLORA_FUZZ_CURRENT_INPUT");
        if (path == nullptr || *path == '\0') return nullptr;
        const int fd = ::open(path, O_RDWR | O_CLOEXEC);
        if (fd < 0) return nullptr;
        const std::size_t length = kHeader + kCurrentInputCapacity;
        void* base = MAP_FAILED;
        // Sizing the file first ensures every mapped page lies inside it.
        if (::ftruncate(fd, static_cast<off_t>(length)) == 0) {
            base = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        }
        ::close(fd);
        return base == MAP_FAILED ? nullptr : static_cast<unsigned char*>(base);
    }();
    return mapping;
}

void StallIfAsked(const std::uint8_t* data, std::size_t size) {
    static const char* const stall = std::getenv("PELLORA_FUZZ_STALL_INPUT");
    if (stall == nullptr || *stall == '\0') return;
    // The whole input must equal the variable's text byte for byte.
    if (std::string_view(reinterpret_cast<const char*>(data), size) != stall) return;
    for (;;) ::pause();
}

}  // namespace

void NoteCurrentInput(const std::uint8_t* data, std::size_t size) {
    if (unsigned char* map = Mapping()) {
        static std::uint64_t counter = 0;
        // The full size is stored even when the bytes are cut: a 2 MiB input stores 2097152 but
        // only its first 1048576 bytes.
        const std::uint64_t length = size;
        std::memcpy(map + 8, &length, sizeof length);
        if (size > 0) std::memcpy(map + kHeader, data, std::min(size, kCurrentInputCapacity));
        std::atomic_thread_fence(std::memory_order_release);
        ++counter;
        std::memcpy(map, &counter, sizeof counter);
    }
    // Runs after noting, so the watchdog already sees the stalled input.
    StallIfAsked(data, size);
}

}  // namespace pellora::fuzz
