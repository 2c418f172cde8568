#pragma once
// One stage of the benchmark against its floor: alternate repeats, the fastest of each, the
// stage's own heap growth, and the line printed for it.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace pellora::bench {

/// Times one run of a stage or a floor and counts its memory: the run does its untimed
/// preparation, then Start(), the measured work, Stop(), then its untimed clean-up. The C++
/// heap is counted exactly. A resident clock also samples the resident set (which holds what C
/// libraries allocate too) every 2 ms from Start, after the allocator gave its free memory
/// back; that slows the run (fresh pages fault in), so its time is not used.
class StageClock {
  public:
    explicit StageClock(bool resident = false) : m_resident(resident) {}
    ~StageClock();
    StageClock(const StageClock&) = delete;
    StageClock& operator=(const StageClock&) = delete;

    /// Starts the clock and a new heap peak.
    void Start();
    /// Stops the clock and notes the heap's peak and live growth since Start.
    void Stop();
    /// As Stop, with the work's end at end (a moment already past).
    void Stop(std::chrono::steady_clock::time_point end);
    /// Seconds between Start and Stop.
    double Seconds() const { return m_seconds; }
    /// Highest heap growth between Start and Stop, in MiB.
    double PeakMb() const { return m_peakMb; }
    /// Heap still held at Stop over Start, in MiB (negative when the run freed older memory).
    double KeptMb() const { return m_keptMb; }
    /// Highest resident-set growth sampled between Start and Stop, in MiB (resident clocks).
    double RssMb() const { return m_rssMb; }
    /// Processor seconds this process and the children it waited for used between Start and
    /// Stop.
    double CpuSeconds() const { return m_cpuSeconds; }
    /// Page faults they took between Start and Stop (fresh pages touched first).
    long Faults() const { return m_faults; }

  private:
    void StopSampler();

    bool m_resident;
    std::atomic<bool> m_sampling{false};
    std::atomic<long> m_rssPeakPages{0};
    long m_rssAtStart = 0;
    std::thread m_sampler;
    double m_rssMb = 0;
    std::chrono::steady_clock::time_point m_start{};
    std::size_t m_liveAtStart = 0;
    double m_cpuAtStart = 0;
    long m_faultsAtStart = 0;
    double m_cpuSeconds = 0;
    long m_faults = 0;
    double m_seconds = 0;
    double m_peakMb = 0;
    double m_keptMb = 0;
};

/// One run of a stage or its floor; false when it failed (it says why on stderr).
using Trial = std::function<bool(StageClock&)>;

/// What a stage measured.
struct StageFigures {
    double seconds = 0;             ///< fastest run of the stage
    double firstSeconds = 0;        ///< its first run
    double floorSeconds = 0;        ///< fastest run of its floor
    double peakMb = 0;              ///< highest heap growth within one run of the stage
    double keptMb = 0;              ///< heap the last run of the stage still held at its end
    double rssMb = 0;               ///< resident-set growth of one more run of the stage
    double secondFloorSeconds = 0;  ///< fastest run of its second floor (0: none)
    double firstCpuSeconds = 0;     ///< processor seconds of the first run
    double fastestCpuSeconds = 0;   ///< processor seconds of the fastest run
    long firstFaults = 0;           ///< page faults of the first run
    long fastestFaults = 0;         ///< page faults of the fastest run
};

/// The most a stage's first run may take over its fastest.
inline constexpr double kFirstRunTarget = 1.3;

/// Runs stage and floor (and secondFloor when given) alternately, repeats times each, then the
/// stage once more on a resident clock; nullopt as soon as one run fails.
std::optional<StageFigures> MeasureStage(int repeats, const Trial& stage, const Trial& floor,
                                         const Trial& secondFloor = {});

/// Prints "<stage> seconds=<s> first_seconds=<s> first_ratio=<first over fastest>
/// floor_seconds=<s> ratio=<stage over floor> peak_mb=<m> kept_mb=<m> rss_mb=<m> rows=<n>", and
/// " <second>_floor_seconds=<s> <second>_ratio=<stage over it>" after it for a stage with a
/// second floor, named second; on stderr, the processor time and page faults of the first and
/// the fastest run.
void PrintStage(const std::string& stage, const StageFigures& figures, int rows,
                const std::string& second = "fresh");

/// Judges a printed stage: its first run within kFirstRunTarget of its fastest, and, when
/// floorTarget is above 0, its fastest within floorTarget times its floor; prints "<stage>
/// FAILED" and the target missed when one is, and gives false.
bool JudgeStage(const std::string& stage, const StageFigures& figures, double floorTarget = 0);

/// Prints "<stage> FAILED" and the reason on stderr.
void PrintFailure(const std::string& stage, const std::string& reason);

}  // namespace pellora::bench
