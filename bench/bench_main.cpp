// pellora-bench [--rows N] [--repeats N] [--window | --update]: the main job on generated data.
// Without
// --window, one line per stage "<stage> seconds=<s> first_seconds=<s> floor_seconds=<s>
// ratio=<r> peak_mb=<m> kept_mb=<m> rss_mb=<m> rows=<n>" (import_xlsx adds liborcus' document
// load, "load_floor_seconds=<s> load_ratio=<r>", import_xls its floor in a fresh process,
// "fresh_floor_seconds=<s> fresh_ratio=<r>"); with --window (under a display), the client's first
// .xlsx imports against the headless import_xlsx stage ("window_xlsx_first ..." and
// "window_xlsx_fastest ..."), then one line per stage of the real view "<stage> seconds=<s>
// longest_gap_ms=<ms> rows=<n>". A stage that fails prints "<stage> FAILED", ends the run and
// makes the exit status 1; a missed target prints "<stage> FAILED" and makes it 1. With --update
// (under a display), the one line of the updater's download, "update_download seconds=<s>
// floor_seconds=<s> ratio=<r> rss_mb=<m> floor_rss_mb=<m> growth_mb=<m> bound_mb=<m>": a flood
// taken to the download's bound against one refused at its head.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "bench_plain.h"
#include "bench_update_download.h"
#include "bench_window.h"
#include "platform/shared_heap.h"
#include "platform/workbook/child_reader.h"
#include "platform/workbook/reader_child.h"

namespace {

// The most rows a run takes.
constexpr int kMaxRows = 1'000'000;

int Usage() {
    std::fprintf(stderr,
                 "usage: pellora-bench [--rows N (1 .. %d)] [--repeats N] [--window | --update]\n",
                 kMaxRows);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // The benchmark reads .xls files as the client does: through a reader child started from
    // its own executable.
    if (const std::optional<int> code = pellora::workbook::RunReaderChild(argc, argv)) {
        return *code;
    }
    // As the client does at its start: one heap for every thread.
    pellora::ShareOneHeap();
    int rows = 100'000;
    int repeats = 3;
    bool window = false;
    bool update = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rows" && i + 1 < argc) {
            rows = std::atoi(argv[++i]);
        } else if (arg == "--repeats" && i + 1 < argc) {
            repeats = std::atoi(argv[++i]);
        } else if (arg == "--window") {
            window = true;
        } else if (arg == "--update") {
            update = true;
        } else {
            return Usage();
        }
    }
    if (rows < 1 || rows > kMaxRows || repeats < 1 || (window && update)) return Usage();
    if (update) return pellora::bench::RunUpdateDownload(repeats);
    // As the client does at its start: the first .xls import finds its reader child waiting.
    pellora::workbook::PrepareReaderChild(pellora::workbook::ReaderProgramPath());
    if (window) {
        int toolkitArgc = 1;
        return pellora::bench::RunWindow(rows, repeats, toolkitArgc, argv);
    }
    return pellora::bench::RunPlain(rows, repeats);
}
