#include "platform/workbook/reader_child.h"

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/workbook/child_frames.h"
#include "platform/workbook/xls_loader.h"

namespace pellora::workbook {

namespace {

bool ParseNumber(const char* text, unsigned long long& value) {
    const std::string_view s(text);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// Bytes of address space the process maps now.
unsigned long long MappedBytes() {
    unsigned long long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE));
}

void Limit(int resource, unsigned long long value) {
    rlimit limit{};
    limit.rlim_cur = value;
    limit.rlim_max = value;
    ::setrlimit(resource, &limit);
}

// Seconds of processor time the process has used so far, rounded up.
unsigned long long UsedSeconds() {
    rusage use{};
    if (::getrusage(RUSAGE_SELF, &use) != 0) return 0;
    return static_cast<unsigned long long>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + 1;
}

// Ends the process once it has used milliseconds of processor time from now: a profiling
// timer to the millisecond (its signal ends the process), and the whole-second limit behind it.
void LimitProcessorTime(unsigned long long milliseconds) {
    for (const int sig : {SIGPROF, SIGXCPU}) {
        ::signal(sig, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, sig);
        ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    }
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(milliseconds / 1000);
    timer.it_value.tv_usec = static_cast<suseconds_t>(milliseconds % 1000 * 1000);
    ::setitimer(ITIMER_PROF, &timer, nullptr);
    Limit(RLIMIT_CPU, UsedSeconds() + milliseconds / 1000 + 1);
}

bool WriteFd(void* context, std::string_view bytes) {
    const int fd = *static_cast<int*>(context);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Collects the frames and writes them in large pieces: one write per cell would cost the child
// and its reader a system call and a wake-up per cell.
struct BufferedOut {
    static constexpr std::size_t kPiece = 256 * 1024;
    int fd;
    std::string pending;

    static bool Add(void* context, std::string_view bytes) {
        auto* self = static_cast<BufferedOut*>(context);
        self->pending.append(bytes);
        return self->pending.size() < kPiece || self->Flush();
    }
    bool Flush() {
        const bool ok = WriteFd(&fd, pending);
        pending.clear();
        return ok;
    }
};

// Writes what the xls reader finds as frames, as it finds it.
class FrameSink final : public XlsSink {
  public:
    explicit FrameSink(FrameWriter& writer) : m_writer(writer) {}
    bool Formats(const std::vector<bool>& dateFormats, const std::vector<bool>& boolFormats,
                 bool date1904) override {
        return m_writer.Formats(dateFormats, boolFormats, date1904);
    }
    bool Sheet(std::string_view name) override { return m_writer.Sheet(name); }
    bool Cell(const RawCell& cell, std::string_view text) override {
        return m_writer.Cell(cell, text);
    }

  private:
    FrameWriter& m_writer;
};

// The heap a read of a large sheet uses, faulted in by a child that waits for its request: a
// page a process touches first costs it a fault, and on a virtual machine much more the first
// time the machine hands it out.
constexpr std::size_t kWarmHeapBytes = 24u << 20;
// Blocks up to this size come from the heap (whose pages are faulted in and kept), larger ones
// are mapped on their own.
constexpr int kHeapBlockBytes = 32 << 20;

// Keeps freed memory in the heap for the rest of the read, and, in a child started in advance,
// faults in kWarmHeapBytes of it before the request comes.
void ReadyHeap() {
    ::mallopt(M_MMAP_THRESHOLD, kHeapBlockBytes);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const char* mode = std::getenv(kReaderChildEnvironment);
    if (mode == nullptr || std::strcmp(mode, kReaderChildInAdvance) != 0) return;
    if (void* block = std::malloc(kWarmHeapBytes)) {
        std::memset(block, 0, kWarmHeapBytes);
        // Kept from being left out as a store nobody reads.
        asm volatile("" : : "r"(block) : "memory");
        std::free(block);
    }
}

int ParseXls(const std::string& path, long maxCells, int out) {
    BufferedOut buffered{out, {}};
    buffered.pending.reserve(BufferedOut::kPiece * 2);
    FrameWriter writer(&BufferedOut::Add, &buffered);
    FrameSink sink(writer);
    if (!writer.Header()) return 1;
    std::string why;
    const OpenError error = ReadXlsWorkbook(path, maxCells, sink, &why);
    return writer.End(error, why) && buffered.Flush() ? 0 : 1;
}

}  // namespace

std::optional<int> RunReaderChild(int argc, char** argv,
                                  const std::map<std::string, ReaderChildTask>& extraTasks) {
    if (argc < 2 || std::strcmp(argv[1], kReaderChildArgument) != 0) return std::nullopt;
    if (argc != 2) return 2;
    ReadyHeap();
    // The request comes on the standard input, which the client closes after it: a child may
    // be started before the client knows what it will read.
    std::string request;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        request.append(buf, static_cast<std::size_t>(n));
        if (request.size() > kMaxReaderRequest) return 2;
    }
    std::vector<std::string> fields;
    for (std::size_t at = 0; at < request.size();) {
        const std::size_t end = request.find('\0', at);
        if (end == std::string::npos) return 2;
        fields.push_back(request.substr(at, end - at));
        at = end + 1;
    }
    unsigned long long maxCells = 0, memory = 0, cpu = 0;
    if (fields.size() != 5 || !ParseNumber(fields[2].c_str(), maxCells) ||
        !ParseNumber(fields[3].c_str(), memory) || !ParseNumber(fields[4].c_str(), cpu) ||
        maxCells == 0 || maxCells > 100'000'000) {
        return 2;
    }
    // No core files of a crash, a bounded processor time and address space above what the
    // program already maps.
    Limit(RLIMIT_CORE, 0);
    LimitProcessorTime(cpu == 0 ? 1 : cpu);
    Limit(RLIMIT_AS, MappedBytes() + memory);
    ::signal(SIGPIPE, SIG_DFL);
    const std::string& task = fields[0];
    const std::string& path = fields[1];
    constexpr int kOut = STDOUT_FILENO;
    const auto extra = extraTasks.find(task);
    if (extra != extraTasks.end()) return extra->second(path, kOut);
    if (task == "xls") return ParseXls(path, static_cast<long>(maxCells), kOut);
    return 2;
}

}  // namespace pellora::workbook
