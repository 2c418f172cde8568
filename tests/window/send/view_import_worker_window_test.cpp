// Large Excel and text imports through the real main view: while the file is read on the
// worker thread the window keeps running its events, the import bar moves and input waits as a
// modal dialog makes it wait; the import then ends with the grid, lists and boxes it always
// ends with. A view closed during the read drops the read.

#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/timer.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "client/recipients/import_worker.h"
#include "client/recipients/text_line_reader.h"
#include "client/view/main_view_ids.h"
#include "sheet_list_pick.h"
#include "tests/support/send/import_fixtures.h"
#include "view_fixture.h"

namespace pellora::test {
namespace {

// Holds the worker once, inside its read, until released (or until the worker is stopped).
class WorkerGate {
  public:
    // Holds at the first report of at least from (and below 1 unless from is 1).
    explicit WorkerGate(double from) {
        ImportWorker::SetHook([this, from](double fraction, const std::atomic<bool>& stopped) {
            const bool inside = from >= 1 ? fraction >= 1 : fraction >= from && fraction < 1;
            if (!inside || m_used.exchange(true)) return;
            m_heldAt = fraction;
            m_held = true;
            while (!m_open && !stopped) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            m_sawStop = stopped.load();
        });
    }
    ~WorkerGate() {
        m_open = true;
        ImportWorker::SetHook(nullptr);
    }
    bool Held() const { return m_held; }
    double HeldAt() const { return m_heldAt; }
    void Open() { m_open = true; }
    bool SawStop() const { return m_sawStop; }

  private:
    std::atomic<bool> m_used{false}, m_held{false}, m_open{false}, m_sawStop{false};
    std::atomic<double> m_heldAt{0};
};

class ViewImportWorkerTest : public ViewFixture {
  protected:
    wxGauge* Bar() { return view->m_progressImport; }

    // While the gate holds the worker: events keep coming (a timer and a paint), the bar has
    // moved but not to its end, every window is disabled and the import is running.
    void ExpectLiveWhileHeld(WorkerGate& gate) {
        // The bound only catches a worker that never starts (a sanitized build reads slowly).
        ASSERT_TRUE(PumpUntil(
            "the worker's start", [&] { return gate.Held(); }, std::chrono::seconds(120)));
        EXPECT_TRUE(view->ImportRunning());
        EXPECT_FALSE(frame->IsEnabled()) << "input waits as under a modal dialog";

        int ticks = 0;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
        timer.Start(10);
        EXPECT_TRUE(PumpUntil("timer events while the file is read", [&] { return ticks >= 3; }));
        timer.Stop();

        int paints = 0;
        wxWindow* cells = view->m_grid->GetGridWindow();
        auto onPaint = [&](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        };
        cells->Bind(wxEVT_PAINT, onPaint);
        cells->Refresh();
        EXPECT_TRUE(
            PumpUntil("the grid painted while the file is read", [&] { return paints > 0; }));
        cells->Unbind(wxEVT_PAINT, onPaint);

        EXPECT_TRUE(
            PumpUntil("the bar moved during the read", [&] { return Bar()->GetValue() > 0; }));
        EXPECT_LT(Bar()->GetValue(), Bar()->GetRange()) << "the read is not over";
        EXPECT_TRUE(view->ImportRunning());
    }

    // 엑셀화일 with the workbook at path, the sheet chooser taking the first sheet as a double
    // click would once it offers its sheets: while gate holds the worker the window is live and
    // held runs; then the import ends.
    void ImportHeldWorkbook(const std::string& path, WorkerGate& gate,
                            const std::function<void()>& held = {}) {
        SheetListPick pick;
        chooser.Answer(path);
        Press(view_id::kExcelFile);
        ASSERT_TRUE(chooser.answers.empty()) << "the open-file dialog was asked";
        ExpectLiveWhileHeld(gate);
        if (held) held();
        Finish(gate);
        EXPECT_TRUE(pick.Picked());
    }

    // Lets the worker go and waits for the import's end.
    void Finish(WorkerGate& gate) {
        gate.Open();
        ASSERT_TRUE(PumpUntil(
            "the import's end", [&] { return !view->ImportRunning(); }, std::chrono::seconds(60)));
        EXPECT_TRUE(frame->IsEnabled());
    }

    TempFolder dir;
};

TEST_F(ViewImportWorkerTest, TextFileReadWhileTheWindowRuns) {
    constexpr int kRows = 300'000;
    const std::string path = dir.Write("list.txt", RecipientLines(kRows));
    FillGrid(3);
    WorkerGate gate(0.3);
    Choose(view_id::kDelimiterCombo, 1);
    chooser.Answer(path);
    Press(view_id::kTextFile);
    ASSERT_TRUE(chooser.answers.empty()) << "the open-file dialog was asked";
    ExpectLiveWhileHeld(gate);
    EXPECT_EQ(view->m_grid->Model().RowCount(), 4) << "the grid waits for the file";
    // A logout on the way clears the balance and callbacks only.
    view->ClearBalance();
    Finish(gate);

    const GridModel& m = view->m_grid->Model();
    ASSERT_EQ(m.RowCount(), kRows + 1);
    EXPECT_EQ(m.ColumnCount(), 3);
    EXPECT_EQ(m.Text(kRows, 0), std::to_string(kRows));
    EXPECT_EQ(m.Text(kRows, 2), "010" + std::to_string(10000000 + kRows - 1));
    EXPECT_EQ(view->m_grid->GetNumberRows(), kRows);
    EXPECT_EQ(Value(view_id::kSendFrom), "1");
    EXPECT_EQ(Value(view_id::kSendTo), std::to_string(kRows));
    EXPECT_EQ(Items(view_id::kReceiverCol).size(), 11u);
    EXPECT_EQ(view->m_strTextFileName, "list.txt");
    EXPECT_EQ(Bar()->GetValue(), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ViewImportWorkerTest, WorkbookOpenedAndReadWhileTheWindowRuns) {
    constexpr int kRows = 100'000;
    const std::string path = dir.File("big.xlsx");
    WriteGridXlsx(path, kRows, 3);
    WorkerGate gate(1);  // the opened workbook waits before the sheet chooser
    ImportHeldWorkbook(path, gate);

    const GridModel& m = view->m_grid->Model();
    ASSERT_EQ(m.RowCount(), kRows + 1);
    EXPECT_EQ(m.ColumnCount(), 4);
    EXPECT_EQ(m.Text(kRows, 2), "1000099999");
    EXPECT_EQ(m.Text(kRows, 3), "r99999c2");
    EXPECT_EQ(view->m_nSheet, 1);
    EXPECT_EQ(Selection(view_id::kSheetCombo), 1);
    EXPECT_EQ(Value(view_id::kSendTo), std::to_string(kRows));
    EXPECT_EQ(view->m_strWorkbookName, "big.xlsx");
    EXPECT_EQ(Bar()->GetValue(), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The sheet list needs only the sheets' names; the bar follows the chosen sheet's read itself:
// its parse reports while it runs (the first half of the way), before the grid is filled.
TEST_F(ViewImportWorkerTest, WorkbookReadReportsWhileItParses) {
    constexpr int kRows = 100'000;
    const std::string path = dir.File("big.xlsx");
    WriteGridXlsx(path, kRows, 3);
    WorkerGate gate(0.2);
    ImportHeldWorkbook(path, gate, [&] {
        EXPECT_LT(gate.HeldAt(), 0.5) << "held inside the sheet's parse";
        EXPECT_EQ(view->m_nSheetCount, 1) << "the sheet list came before the parse";
        EXPECT_LT(view->m_grid->Model().RowCount(), kRows) << "the grid waits for the parse";
    });
    ASSERT_EQ(view->m_grid->Model().RowCount(), kRows + 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Imports that fail leave the grid and its preview state alone; one that fills the grid ends
// the preview.
TEST_F(ViewImportWorkerTest, PreviewStateGoesOnlyWithTheGrid) {
    const std::string huge = dir.File("huge.txt");
    WriteSparse(huge, "hong,01011112222\n", CTextLineReader::kMaxFileBytes, "\nkim,011\n");
    const std::string junk = dir.Write("junk.xlsx", "no workbook");
    const std::string good = dir.Write("good.txt", "lee,01055556666\n");
    FillGrid(3);
    view->m_previewRows.Show(view->m_listSend);
    Choose(view_id::kDelimiterCombo, 1);
    const struct {
        std::string path;
        int button;
        const char* box;
    } failures[] = {
        {huge, view_id::kTextFile, "화일이 너무 큽니다. 256MB 이하의 화일만 열수 있습니다."},
        {junk, view_id::kExcelFile, "엑셀화일을 열수 없습니다."},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.path);
        boxes.Clear();
        chooser.Answer(f.path);
        Press(f.button);
        ASSERT_TRUE(chooser.answers.empty()) << "the open-file dialog was asked";
        ASSERT_TRUE(PumpUntil("the import's end", [&] { return !view->ImportRunning(); }));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, f.box);
        EXPECT_EQ(view->m_grid->Model().RowCount(), 4);
        EXPECT_TRUE(view->m_previewRows.Shown());
    }
    boxes.Clear();
    chooser.Answer(good);
    Press(view_id::kTextFile);
    ASSERT_TRUE(chooser.answers.empty()) << "the open-file dialog was asked";
    ASSERT_TRUE(PumpUntil("the import's end", [&] { return !view->ImportRunning(); }));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(view->m_grid->Model().RowCount(), 2);
    EXPECT_FALSE(view->m_previewRows.Shown());
}

// The window closed while a file is read: the worker is stopped and waited for, and its result
// goes nowhere.
TEST_F(ViewImportWorkerTest, ClosingDuringTheReadDropsIt) {
    const std::string path = dir.Write("list.txt", RecipientLines(300'000));
    WorkerGate gate(0.3);
    Choose(view_id::kDelimiterCombo, 1);
    chooser.Answer(path);
    Press(view_id::kTextFile);
    ASSERT_TRUE(chooser.answers.empty()) << "the open-file dialog was asked";
    ASSERT_TRUE(PumpUntil("the worker held inside its read", [&] { return gate.Held(); }));
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == frame) destroyed = true;
        e.Skip();
    });
    frame->Destroy();
    ASSERT_TRUE(PumpUntil("the view destroyed", [&] { return destroyed; }));
    frame = nullptr;
    view = nullptr;
    EXPECT_TRUE(Settle());  // a result the worker posted would arrive here
    EXPECT_TRUE(gate.SawStop());
}

}  // namespace
}  // namespace pellora::test
