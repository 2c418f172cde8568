/*
 * StageMeter resets the kernel's peak resident size on construction and times from that moment.
 * PeakMegabytes reads the current peak from /proc, and the print helpers each write one flushed
 * line.
 */
#include "bench_measure.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace pellora::bench {

StageMeter::StageMeter() {
    // "5" resets the peak resident set size of this process.
    std::ofstream("/proc/self/clear_refs") << "5";
    m_start = std::chrono::steady_clock::now();
}

double StageMeter::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

double StageMeter::PeakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // VmHWM is in kB: "VmHWM:  204800 kB" parses as 204,800 and gives 200.0 MiB; the result is
        // 0 when no such line exists.
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0.0;
}

void PrintStage(const std::string& stage, double seconds, double peakMegabytes) {
    std::printf("%s seconds=%.3f peak_mb=%.1f\n", stage.c_str(), seconds, peakMegabytes);
    std::fflush(stdout);
}

void PrintFloor(const std::string& stage, double ours, double floor) {
    std::printf("%s floor_ratio=%.2f\n", stage.c_str(), floor > 0 ? ours / floor : 0.0);
    std::fflush(stdout);
}

}  // namespace pellora::bench
