#include "bench_window_xlsx.h"

#include <wx/gauge.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "bench_gap_probe.h"
#include "bench_workbook_stage.h"
#include "client/recipients/recipient_grid.h"
#include "client/recipients/sheet_select_dlg.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/wx/event_pump.h"
#include "tests/window/send/file_dialog_answer.h"
#include "tests/window/send/view_input.h"

namespace pellora::bench {

namespace {

using Clock = std::chrono::steady_clock;

// From 1,000,000 rows on the targets are judged.
constexpr int kTargetRows = 1'000'000;
// File chosen to grid filled, at most this many times the headless import.
constexpr double kMostOverHeadless = 1.3;
// The bar moves this soon after the file is chosen, and stands still no longer while the
// workbook is first read.
constexpr double kBarMs = 1000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One import as the user sees it.
struct Figures {
    double toSheets = 0;    // file chosen to the sheet list, seconds
    double toGrid = 0;      // file chosen to the grid filled, seconds
    double gapMs = 0;       // longest gap of the event loop, file chosen to grid filled
    double barMovesMs = 0;  // file chosen to the bar's first move
    double barStillMs = 0;  // longest the bar stood still, file chosen to the sheet list
    double reopen = 0;      // the sheet chosen again in the sheet list to the grid filled
    double reopenGapMs = 0;
};

Figures Fastest(const std::vector<Figures>& runs) {
    Figures f = runs.front();
    for (const Figures& r : runs) {
        f.toSheets = std::min(f.toSheets, r.toSheets);
        f.toGrid = std::min(f.toGrid, r.toGrid);
        f.gapMs = std::min(f.gapMs, r.gapMs);
        f.barMovesMs = std::min(f.barMovesMs, r.barMovesMs);
        f.barStillMs = std::min(f.barStillMs, r.barStillMs);
        f.reopen = std::min(f.reopen, r.reopen);
        f.reopenGapMs = std::min(f.reopenGapMs, r.reopenGapMs);
    }
    return f;
}

void Print(const char* stage, const Figures& f, double headless, int rows, int repeats) {
    std::printf(
        "%s seconds=%.3f to_sheets_seconds=%.3f longest_gap_ms=%.1f bar_moves_ms=%.0f "
        "bar_still_ms=%.0f reopen_seconds=%.3f reopen_gap_ms=%.1f headless_seconds=%.3f "
        "ratio=%.2f repeats=%d rows=%d\n",
        stage, f.toGrid, f.toSheets, f.gapMs, f.barMovesMs, f.barStillMs, f.reopen, f.reopenGapMs,
        headless, headless > 0 ? f.toGrid / headless : 0.0, repeats, rows);
    std::fflush(stdout);
}

// A missed target: the FAILED line and why.
bool Missed(const char* stage, const char* what, double value, double target) {
    std::printf("%s FAILED\n", stage);
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s %.3f over the target %.3f\n", stage, what, value, target);
    return false;
}

// The user's imports in the real view.
class FirstImports {
  public:
    FirstImports(CPellora2View& view, RecordingMessageBoxService& boxes, std::string path, int rows)
        : m_view(view), m_boxes(boxes), m_path(std::move(path)), m_rows(rows) {}

    // One import and its second open; nullopt (said on stderr) when one failed.
    std::optional<Figures> Run() {
        Figures f;
        // 전송초기화: the grid empty, so that a full grid shows the import's end.
        test::PressButton(m_view, view_id::kResetSend);
        test::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        if (!Import(f) || !Reopen(f)) return std::nullopt;
        return f;
    }

  private:
    int GridRows() const { return m_view.m_grid->Model().RowCount(); }

    bool Failed(const std::string& why) const {
        std::string texts;
        for (const BoxRequest& box : m_boxes.Boxes()) texts += " [" + box.text + "]";
        std::fprintf(stderr, "window_xlsx_first: %s; %d grid rows for %d%s\n", why.c_str(),
                     GridRows(), m_rows, texts.c_str());
        return false;
    }

    // 엑셀화일, the file chosen, the sheet list, the first sheet double-clicked, the grid filled.
    bool Import(Figures& f) {
        m_boxes.Clear();
        wxGauge* bar = m_view.m_progressImport;
        GapProbe probe;
        test::FileDialogAnswer answer(m_path);
        Clock::time_point chosen{}, lastMove{};
        std::optional<double> firstMoveMs;
        int barValue = bar->GetValue();
        bool listed = false;
        probe.onTick = [&] {
            if (!probe.Active()) {
                if (!answer.Answered()) return;
                chosen = lastMove = answer.AnsweredAt();
                probe.BeginAt(chosen);
            }
            if (listed) return;
            const Clock::time_point now = Clock::now();
            if (bar->GetValue() != barValue) {
                barValue = bar->GetValue();
                if (!firstMoveMs && barValue > 0) firstMoveMs = Ms(now - chosen);
                f.barStillMs = std::max(f.barStillMs, Ms(now - lastMove));
                lastMove = now;
            }
            for (wxWindow* window : wxTopLevelWindows) {
                auto* chooser = dynamic_cast<CSheetSelectDlg*>(window);
                if (!chooser || !chooser->IsShown()) continue;
                listed = true;
                f.toSheets = std::chrono::duration<double>(now - chosen).count();
                f.barStillMs = std::max(f.barStillMs, Ms(now - lastMove));
                chooser->OnDblclkSheetList(0);  // a double click on the first sheet
                return;
            }
        };
        test::PressButton(m_view, view_id::kExcelFile);
        const bool filled = test::PumpUntil(
            [&] { return probe.Active() && !m_view.ImportRunning() && GridRows() == m_rows + 1; },
            std::chrono::seconds(600));
        f.gapMs = probe.End();
        f.toGrid = probe.Seconds();
        if (!answer.Answered()) return Failed("the open-file dialog was not answered");
        if (!filled || !listed || !m_boxes.Boxes().empty()) return Failed("the grid not filled");
        f.barMovesMs = firstMoveMs.value_or(f.toSheets * 1000);
        return true;
    }

    // The same sheet chosen again in the sheet list: the workbook opened again, the grid filled.
    bool Reopen(Figures& f) {
        GapProbe probe;
        probe.Begin();
        test::ChooseItem(m_view, view_id::kSheetCombo, 1);
        const bool filled =
            test::PumpUntil([&] { return !m_view.ImportRunning() && GridRows() == m_rows + 1; },
                            std::chrono::seconds(600));
        f.reopenGapMs = probe.End();
        f.reopen = probe.Seconds();
        if (!filled || !m_boxes.Boxes().empty()) return Failed("the sheet change did not fill it");
        return true;
    }

    CPellora2View& m_view;
    RecordingMessageBoxService& m_boxes;
    std::string m_path;
    int m_rows;
};

}  // namespace

FirstImportOutcome RunFirstXlsxImports(CPellora2View& view, RecordingMessageBoxService& boxes,
                                       const std::string& path, int rows, int repeats) {
    FirstImportOutcome outcome;
    FirstImports imports(view, boxes, path, rows);
    std::vector<Figures> runs;
    // Each import in the view is followed by one headless import of the same workbook, so that
    // both meet the same load.
    double headlessFirst = 0, headlessFastest = 0;
    for (int i = 0; i < repeats; ++i) {
        const std::optional<Figures> run = imports.Run();
        const std::optional<double> headless =
            run ? TimeWorkbookImport("import_xlsx", path, rows) : std::nullopt;
        if (!run || !headless) {
            std::printf("%s FAILED\n", run ? "import_xlsx" : "window_xlsx_first");
            std::fflush(stdout);
            return outcome;
        }
        runs.push_back(*run);
        headlessFirst = i == 0 ? *headless : headlessFirst;
        headlessFastest = i == 0 ? *headless : std::min(headlessFastest, *headless);
    }
    std::printf("import_xlsx seconds=%.3f first_seconds=%.3f repeats=%d rows=%d\n", headlessFastest,
                headlessFirst, repeats, rows);
    const Figures& first = runs.front();
    const Figures fastest = Fastest(runs);
    Print("window_xlsx_first", first, headlessFirst, rows, 1);
    Print("window_xlsx_fastest", fastest, headlessFastest, rows, repeats);
    outcome.ran = true;
    outcome.targetsMet = true;
    if (rows < kTargetRows) return outcome;
    const double firstBound = kMostOverHeadless * headlessFirst;
    const double fastestBound = kMostOverHeadless * headlessFastest;
    bool met = true;
    if (first.toGrid > firstBound) {
        met = Missed("window_xlsx_first", "file chosen to grid filled, seconds,", first.toGrid,
                     firstBound);
    }
    if (first.barMovesMs > kBarMs) {
        met = Missed("window_xlsx_first", "file chosen to the bar's first move, ms,",
                     first.barMovesMs, kBarMs);
    }
    if (first.barStillMs > kBarMs) {
        met = Missed("window_xlsx_first", "the bar standing still in the first read, ms,",
                     first.barStillMs, kBarMs);
    }
    if (fastest.toGrid > fastestBound) {
        met = Missed("window_xlsx_fastest", "file chosen to grid filled, seconds,", fastest.toGrid,
                     fastestBound);
    }
    outcome.targetsMet = met;
    return outcome;
}

}  // namespace pellora::bench
