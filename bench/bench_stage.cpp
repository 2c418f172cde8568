/*
 * Times one stage of the benchmark and its floor and measures their memory. StageClock takes a
 * baseline in Start: the heap counter, processor time and page faults, and with a resident clock
 * also resident pages, watched by a sampling thread. Stop turns the differences into figures.
 * MeasureStage runs stage and floor clocks alternately and keeps the fastest of each. PrintStage
 * writes the result line and JudgeStage compares the figures with the targets.
 */
#include "bench_stage.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "bench_heap.h"

namespace pellora::bench {

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// Resident pages of this process.
long ResidentPages() {
    // The second number in /proc/self/statm is the resident set in pages; the first, total size,
    // is read only to skip past it.
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident;
}

// Processor seconds and page faults so far of this process and of the children it waited for
// (the .xls reader children).
void ProcessUse(double& cpu, long& faults) {
    cpu = 0;
    faults = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage use{};
        ::getrusage(who, &use);
        // Adds user and system time, each taken as whole seconds plus microseconds.
        cpu += static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
               static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
        faults += use.ru_minflt + use.ru_majflt;
    }
}

}  // namespace

StageClock::~StageClock() { StopSampler(); }

void StageClock::Start() {
    // Ends any sampler left from an earlier Start, because assigning a new thread to a joinable
    // std::thread would terminate the program.
    StopSampler();
    if (m_resident) {
        // Hands freed memory back first, so pages the allocator still holds do not inflate the
        // baseline.
        malloc_trim(0);
        m_rssAtStart = ResidentPages();
        m_rssPeakPages = m_rssAtStart;
        m_sampling = true;
        m_sampler = std::thread([this] {
            while (m_sampling.load()) {
                const long pages = ResidentPages();
                // Only the sampler writes the peak while it runs, so a load followed by a store
                // cannot lose a higher value.
                if (pages > m_rssPeakPages.load()) m_rssPeakPages = pages;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    m_liveAtStart = HeapCount::Live();
    HeapCount::ResetPeak();
    ProcessUse(m_cpuAtStart, m_faultsAtStart);
    // The clock is read last, after the baselines, so their cost falls outside the timed span.
    m_start = std::chrono::steady_clock::now();
}

void StageClock::StopSampler() {
    m_sampling = false;
    if (m_sampler.joinable()) m_sampler.join();
}

void StageClock::Stop() { Stop(std::chrono::steady_clock::now()); }

void StageClock::Stop(std::chrono::steady_clock::time_point end) {
    double cpu = 0;
    long faults = 0;
    // Processor use is taken at the moment of this call, even when end lies earlier.
    ProcessUse(cpu, faults);
    m_cpuSeconds = cpu - m_cpuAtStart;
    m_faults = faults - m_faultsAtStart;
    if (m_resident) {
        // Read once more before the sampler stops, so growth after the last 2 ms sample still
        // counts. For example, 10000 pages at Start, 12560 at the peak and 4096-byte pages give
        // 2560 × 4096 / 1048576 = 10 MiB.
        const long pages = ResidentPages();
        StopSampler();
        m_rssMb = static_cast<double>(std::max(pages, m_rssPeakPages.load()) - m_rssAtStart) *
                  static_cast<double>(::sysconf(_SC_PAGESIZE)) / kMiB;
    }
    m_seconds = std::chrono::duration<double>(end - m_start).count();
    m_peakMb = static_cast<double>(HeapCount::Peak() - m_liveAtStart) / kMiB;
    // Subtracted as doubles, so a run that freed older memory gives a negative figure rather than
    // a wrapped unsigned one.
    m_keptMb = (static_cast<double>(HeapCount::Live()) - static_cast<double>(m_liveAtStart)) / kMiB;
}

std::optional<StageFigures> MeasureStage(int repeats, const Trial& stage, const Trial& floor,
                                         const Trial& secondFloor) {
    StageFigures figures;
    // Stage and floor alternate within each repeat, so a slow spell of the machine hits both
    // rather than only one.
    for (int i = 0; i < repeats; ++i) {
        StageClock stageClock;
        if (!stage(stageClock)) return std::nullopt;
        StageClock floorClock;
        if (!floor(floorClock)) return std::nullopt;
        const bool first = i == 0;
        if (first) {
            figures.firstSeconds = stageClock.Seconds();
            figures.firstCpuSeconds = stageClock.CpuSeconds();
            figures.firstFaults = stageClock.Faults();
        }
        // Compared before seconds is lowered below, so the processor time and faults kept belong
        // to the run that set the new fastest time.
        if (first || stageClock.Seconds() < figures.seconds) {
            figures.fastestCpuSeconds = stageClock.CpuSeconds();
            figures.fastestFaults = stageClock.Faults();
        }
        figures.seconds =
            first ? stageClock.Seconds() : std::min(figures.seconds, stageClock.Seconds());
        figures.floorSeconds =
            first ? floorClock.Seconds() : std::min(figures.floorSeconds, floorClock.Seconds());
        if (secondFloor) {
            StageClock secondClock;
            if (!secondFloor(secondClock)) return std::nullopt;
            figures.secondFloorSeconds =
                first ? secondClock.Seconds()
                      : std::min(figures.secondFloorSeconds, secondClock.Seconds());
        }
        figures.peakMb = std::max(figures.peakMb, stageClock.PeakMb());
        // Holds the last run's value, not a maximum.
        figures.keptMb = stageClock.KeptMb();
    }
    // This extra resident run's time is dropped; only its resident-set growth is kept.
    StageClock resident(true);
    if (!stage(resident)) return std::nullopt;
    figures.rssMb = resident.RssMb();
    return figures;
}

void PrintStage(const std::string& stage, const StageFigures& figures, int rows,
                const std::string& second) {
    // A floor of 0 gives a ratio of 0 instead of dividing by zero. A fastest run of 0.5 s over a
    // 0.2 s floor prints ratio=2.50.
    const double ratio = figures.floorSeconds > 0 ? figures.seconds / figures.floorSeconds : 0.0;
    const double firstRatio = figures.seconds > 0 ? figures.firstSeconds / figures.seconds : 0.0;
    std::printf(
        "%s seconds=%.3f first_seconds=%.3f first_ratio=%.2f floor_seconds=%.3f ratio=%.2f "
        "peak_mb=%.1f kept_mb=%.1f rss_mb=%.1f rows=%d",
        stage.c_str(), figures.seconds, figures.firstSeconds, firstRatio, figures.floorSeconds,
        ratio, figures.peakMb, figures.keptMb, figures.rssMb, rows);
    if (figures.secondFloorSeconds > 0) {
        std::printf(" %s_floor_seconds=%.3f %s_ratio=%.2f", second.c_str(),
                    figures.secondFloorSeconds, second.c_str(),
                    figures.seconds / figures.secondFloorSeconds);
    }
    std::printf("\n");
    // Flushed before stderr is written, so the two streams stay in order when they share one
    // output.
    std::fflush(stdout);
    std::fprintf(stderr,
                 "%s: first run %.3f s (%.3f s processor, %ld page faults), fastest %.3f s "
                 "(%.3f s processor, %ld page faults)\n",
                 stage.c_str(), figures.firstSeconds, figures.firstCpuSeconds, figures.firstFaults,
                 figures.seconds, figures.fastestCpuSeconds, figures.fastestFaults);
}

bool JudgeStage(const std::string& stage, const StageFigures& figures, double floorTarget) {
    std::string missed;
    char text[96];
    // With a fastest run of 0.5 s, the first run may take up to 1.3 × 0.5 = 0.65 s; 0.7 s misses
    // the target.
    if (figures.firstSeconds > kFirstRunTarget * figures.seconds) {
        std::snprintf(text, sizeof text, "its first run took over %.1f times its fastest",
                      kFirstRunTarget);
        missed = text;
    }
    if (floorTarget > 0 && figures.seconds > floorTarget * figures.floorSeconds) {
        std::snprintf(text, sizeof text, "its fastest run took over %.1f times its floor",
                      floorTarget);
        // When both targets are missed, the two reasons are joined with "; " into one.
        missed += (missed.empty() ? "" : "; ") + std::string(text);
    }
    if (missed.empty()) return true;
    PrintFailure(stage, missed);
    return false;
}

void PrintFailure(const std::string& stage, const std::string& reason) {
    std::printf("%s FAILED\n", stage.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", stage.c_str(), reason.c_str());
}

}  // namespace pellora::bench
