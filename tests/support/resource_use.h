#pragma once
// The time and memory a piece of test work takes, for the speed tests' limits and reports.

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>

namespace pellora::test {

/// Wall-clock seconds since start.
inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Processor time of the process in seconds: limits on it hold on a busy machine too.
inline double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

/// Heap bytes in use, in KiB.
inline long HeapKb() { return static_cast<long>(::mallinfo2().uordblks / 1024); }

/// The largest resident size the process has had, in KiB.
inline long PeakKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace pellora::test
