#pragma once
// Wall time and peak memory of one benchmark stage, and the lines the benchmark prints.

#include <chrono>
#include <string>

namespace pellora::bench {

/// Measures one stage from construction: wall time, and the peak resident memory reached
/// (the kernel's high-water mark is reset at the start).
class StageMeter {
  public:
    StageMeter();
    /// Seconds since the start.
    double Seconds() const;
    /// Peak resident memory in MiB since the start.
    static double PeakMegabytes();

  private:
    std::chrono::steady_clock::time_point m_start;
};

/// Prints "<stage> seconds=<s> peak_mb=<m>".
void PrintStage(const std::string& stage, double seconds, double peakMegabytes);
/// Prints "<stage> floor_ratio=<ours over floor>".
void PrintFloor(const std::string& stage, double ours, double floor);

}  // namespace pellora::bench
