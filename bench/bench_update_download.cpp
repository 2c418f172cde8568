#include "bench_update_download.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench_stage.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "updater/update_files.h"
#include "updater_run.h"

namespace pellora::bench {

namespace {

namespace fs = std::filesystem;

constexpr const char* kStage = "update_download";
// The floor: a flood that announces 2 GiB, past the bound, refused at its head.
constexpr const char* kRefusedAtItsHead = "http_endless=nologo/pellora.exe:2147483648";
// The stage: a flood that streams without end, taken to the bound and cut there.
constexpr const char* kTakenToTheBound = "http_endless=nologo/pellora.exe";

/// One run of the updater against a flood: its time and its largest resident size.
struct FloodRun {
    double seconds = 0;
    long peakKb = 0;
};

/// The largest resident size in KiB of the running program pid (its own high-water mark, read
/// every 2 ms until it ends; the last reading before its end), after which it is reaped into
/// status; 0 when it never could be read or the program ran past 5 minutes (then it is ended).
long PeakUntilEnd(pid_t pid, int& status) {
    const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    long peakKb = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return 0;
        }
        std::ifstream in(statusFile);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("VmHWM:", 0) == 0) {
                peakKb = std::max(peakKb, std::atol(line.c_str() + 6));
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return peakKb;
}

/// An installation folder with the updater and a stand-in client, and a signed release on the
/// simulator's update host whose download the faults turn into a flood.
class UpdateBench {
  public:
    /// Sets the folders up; false (and why, on stderr) when it cannot.
    bool Prepare() {
        for (const char* folder : {"install", "start", "release", "lock"}) {
            fs::create_directories(m_root.File(folder));
        }
        const std::string install = m_root.File("install");
        std::error_code ec;
        fs::copy_file(PELLORA_BENCH_UPDATER, install + "/pelloraupdater", ec);
        if (!ec) fs::copy_file(PELLORA_BENCH_STUB_CLIENT, install + "/pellora", ec);
        if (ec) return Fail("cannot copy the programs: " + ec.message());
        ::chmod((install + "/pellora").c_str(), 0755);
        test::WriteAll(install + "/update.ini", "[PROGRAM]\r\nVERSION=1.0.5\r\n");
        // The release must be signed with the key the build trusts: the updater fetches the
        // signature before the download.
        const std::string release = m_root.File("release/pellora.exe");
        test::WriteAll(release, test::ReadAll(PELLORA_BENCH_STUB_CLIENT));
        const std::string sign = std::string(PELLORA_BENCH_SIGN_TOOL) + " --key " +
                                 PELLORA_BENCH_KEYS_DIR + "/update.key --version 1.0.6 " + release +
                                 " >/dev/null";
        if (std::system(sign.c_str()) != 0) {
            return Fail("cannot sign the release with " PELLORA_BENCH_KEYS_DIR "/update.key");
        }
        m_sim.control("update?version=1.0.6&exe_path=" + test::PercentEncode(release) +
                      "&sig_path=" + test::PercentEncode(release + ".sig"));
        return true;
    }

    /// Runs the updater once with the simulator's fault set; a peak of 0 when the run did not
    /// end as a failed download (the reason printed).
    FloodRun Run(const std::string& fault) {
        FloodRun run;
        if (m_sim.control("fault?set=" + test::PercentEncode(fault)).rfind("ok", 0) != 0) {
            Fail("the simulator took no fault " + fault);
            return run;
        }
        const std::string trace = m_root.File("trace.jsonl");
        fs::remove(trace);
        std::map<std::string, std::string> env = m_sim.environment();
        env["PELLORA_UI_TRACE"] = trace;
        env["PELLORA_LOCK_DIR"] = m_root.File("lock");
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid =
            test::StartCommand({m_root.File("install/pelloraupdater")}, m_root.File("start"), env);
        if (pid < 0) {
            Fail("cannot start the updater");
            return run;
        }
        int status = 0;
        const long peakKb = PeakUntilEnd(pid, status);
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_sim.control("fault?clear=http_endless");
        const std::vector<std::string> ends = test::TraceEvents(trace, "updater-end");
        if (peakKb <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            ends != std::vector<std::string>{"download-failed"}) {
            Fail("the updater did not end with a failed download (" + fault + ")");
            return run;
        }
        run.peakKb = peakKb;
        return run;
    }

  private:
    static bool Fail(const std::string& reason) {
        PrintFailure(kStage, reason);
        return false;
    }

    test::TempFolder m_root{"pellora-bench-update"};
    test::SimProcess m_sim;
};

}  // namespace

int RunUpdateDownload(int repeats) {
    UpdateBench bench;
    if (!bench.Prepare()) return 1;
    // The first program the toolkit starts on a display peaks some 55 MB higher than the next
    // ones, whatever it does: one run first that is not counted.
    if (bench.Run(kRefusedAtItsHead).peakKb == 0) return 1;
    FloodRun refused{1e9, 0}, taken{1e9, 0};
    for (int i = 0; i < repeats; ++i) {
        const FloodRun head = bench.Run(kRefusedAtItsHead);
        const FloodRun bound = bench.Run(kTakenToTheBound);
        if (head.peakKb == 0 || bound.peakKb == 0) return 1;
        refused = {std::min(refused.seconds, head.seconds), std::max(refused.peakKb, head.peakKb)};
        taken = {std::min(taken.seconds, bound.seconds), std::max(taken.peakKb, bound.peakKb)};
    }
    const double toMb = 1.0 / 1024;
    std::printf(
        "%s seconds=%.3f floor_seconds=%.3f ratio=%.2f rss_mb=%.1f floor_rss_mb=%.1f "
        "growth_mb=%.1f bound_mb=%.0f\n",
        kStage, taken.seconds, refused.seconds, taken.seconds / refused.seconds,
        static_cast<double>(taken.peakKb) * toMb, static_cast<double>(refused.peakKb) * toMb,
        static_cast<double>(taken.peakKb - refused.peakKb) * toMb,
        static_cast<double>(updater::kDownloadLimit) / (1024.0 * 1024.0));
    return 0;
}

}  // namespace pellora::bench
