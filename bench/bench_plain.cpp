#include "bench_plain.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_data.h"
#include "bench_floors.h"
#include "bench_freexl_read.h"
#include "bench_stage.h"
#include "bench_stream.h"
#include "bench_workbook_stage.h"
#include "client/form/main_view_form.h"
#include "client/recipients/grid_model.h"
#include "client/recipients/import_target.h"
#include "client/recipients/text_import.h"
#include "client/rejects/reject_number_reader.h"
#include "client/sending/recipient_collector.h"
#include "client/sending/send_list_builder.h"
#include "client/sending/send_order.h"
#include "platform/cp949.h"
#include "tests/support/recording_message_box_service.h"

namespace pellora::bench {

namespace {

// The most rows one .xls sheet holds.
constexpr int kXlsMaxRows = 65'536;
// Numbers on the reject list.
constexpr int kRejectNumbers = 10'000;
// Rows from which the targets are judged (smaller runs are too short to time steadily).
constexpr int kJudgedRows = 1'000'000;
// The most the .xls import may take over libfreexl's read in a warm process.
constexpr double kXlsFloorTarget = 2.5;

class NoControls : public SendBuildControls {
  public:
    void SetSendTo(const std::string&) override {}
    void SetProgressRange(int) override {}
    void SetProgress(int) override {}
    void EnableBuildButtons(bool) override {}
    void PreviewWritten() override {}
};

// A temporary folder, removed at the end.
class WorkFolder {
  public:
    WorkFolder()
        : m_path(std::filesystem::temp_directory_path() /
                 ("pellora-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~WorkFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    std::string Path() const { return m_path.string(); }

  private:
    std::filesystem::path m_path;
};

std::string BoxList(const RecordingMessageBoxService& boxes) {
    std::string out;
    for (const BoxRequest& box : boxes.Boxes()) out += " [" + box.text + "]";
    return out;
}

// The targets missed so far: from kJudgedRows on, a stage's first run within kFirstRunTarget of
// its fastest (and the .xls import within its floor target).
struct Targets {
    bool judged;
    bool missed = false;
    void Judge(const std::string& stage, const StageFigures& figures, double floorTarget = 0) {
        if (judged && !JudgeStage(stage, figures, floorTarget)) missed = true;
    }
};

// The stage of one workbook import against its floor (and a second floor, named second).
bool WorkbookStage(const std::string& name, const std::string& path, int rows, int repeats,
                   const Trial& floor, const Trial& secondFloor, const std::string& second,
                   Targets& targets, double floorTarget = 0) {
    const auto figures = MeasureWorkbookStage(name, path, rows, repeats, floor, secondFloor);
    if (!figures) {
        PrintFailure(name, "the import did not fill the grid");
        return false;
    }
    PrintStage(name, *figures, rows, second);
    targets.Judge(name, *figures, floorTarget);
    return true;
}

// The form of the build: numbers in column 2, <@1@> from column 1 (the name), <@2@> from
// column 3 (the memo), the reject list applied, batches of 1,000 every 10 minutes.
SendBuildForm BuildFormFor(int rows) {
    SendBuildForm form;
    form.receiverColumn = 2;
    form.callbackSelection = 0;
    form.callbackText = "0212345678";
    form.combine = {true, true, false, false};
    form.combineColumn = {1, 3, -1, -1};
    form.combineText = {"1", "3", "", ""};
    form.split = true;
    form.splitCount = "1000";
    form.splitInterval = "10";
    form.sendFrom = "1";
    form.sendTo = std::to_string(rows);
    form.smsText = cp949::FromUtf8("<@1@>님 안녕하세요.\r\n<@2@> 안내입니다.");
    return form;
}

SharedState BuildState() {
    SharedState state;
    state.m_strId = "benchuser";
    state.m_szLoginValue = "1234";
    state.m_szLoginText = "GOLD";
    return state;
}

// One build and preview over a copy of grid (made before clock starts when clock is given).
SendBuildOutcome Build(const GridModel& grid, const std::string& workDir, int rows, SendList& list,
                       SendBuildCounts& counts, StageClock* clock, std::string& boxText) {
    GridModel copy = grid;
    SharedState state = BuildState();
    RecordingMessageBoxService boxes;
    SystemClock time;
    SendListBuilder builder(state, copy, boxes, time, [&] { return LoadRejectNumbers(workDir); });
    int estimate = 0, images = 0;
    bool combined = false;
    NoControls controls;
    const SendBuildForm form = BuildFormFor(rows);
    if (clock) clock->Start();
    const SendBuildOutcome outcome = builder.OnPreviewSendData(
        form, nullptr, nullptr, false, {list, estimate, images, combined}, controls);
    if (clock) clock->Stop();
    counts = builder.LastCounts();
    boxText = BoxList(boxes);
    return outcome;
}

}  // namespace

int RunPlain(int rows, int repeats) {
    WorkFolder dir;
    const std::string textPath = dir.File("recipients.txt");
    const std::string xlsxPath = dir.File("recipients.xlsx");
    const std::string xlsPath = dir.File("recipients.xls");
    const int xlsRows = std::min(rows, kXlsMaxRows);
    const std::vector<Recipient> recipients = MakeRecipients(rows);
    WriteTextFile(textPath, recipients);
    if (!WriteWorkbook(xlsxPath, recipients)) {
        PrintFailure("import_xlsx", "cannot write " + xlsxPath);
        return 1;
    }
    const bool xlsWritten = WriteXls(xlsPath, recipients, xlsRows);
    WriteRejectList(dir.Path(), recipients, kRejectNumbers);
    Targets targets{rows >= kJudgedRows};

    // Text import into the grid; the grid of the last run feeds the later stages.
    GridModel textGrid;
    {
        const Trial stage = [&](StageClock& clock) {
            RecordingMessageBoxService boxes;
            GridModel grid;
            MainViewForm form;
            form.m_strDelimiter = ",";
            ImportTarget target(grid, form, boxes);
            TextImport import(target);
            std::string name;
            clock.Start();
            import.ImportFiles({textPath}, name);
            clock.Stop();
            if (grid.RowCount() != rows + 1 || !boxes.Boxes().empty()) {
                std::fprintf(stderr, "import_text: %d grid rows for %d%s\n", grid.RowCount(), rows,
                             BoxList(boxes).c_str());
                return false;
            }
            textGrid = std::move(grid);
            return true;
        };
        const Trial floor = [&](StageClock& clock) {
            clock.Start();
            const long fields = ReadAndSplitText(textPath);
            clock.Stop();
            return fields == 3L * rows;
        };
        const auto figures = MeasureStage(repeats, stage, floor);
        if (!figures) {
            PrintFailure("import_text", "the import did not fill the grid");
            return 1;
        }
        PrintStage("import_text", *figures, rows);
        targets.Judge("import_text", *figures);
    }

    // The .xlsx floor: liborcus' parse into a factory that keeps each cell's value; its whole
    // document load as the second figure.
    const long xlsxCells = 3L * rows;
    if (!WorkbookStage("import_xlsx", xlsxPath, rows, repeats,
                       FloorTrial("import_xlsx", xlsxPath, xlsxCells, OrcusParse),
                       FloorTrial("import_xlsx load", xlsxPath, xlsxCells, OrcusDocumentLoad),
                       "load", targets)) {
        return 1;
    }
    if (!xlsWritten) {
        PrintFailure("import_xls", "python3-xlwt cannot write " + xlsPath);
        return 1;
    }
    // The .xls floor: libfreexl's read of every cell, in this process and in a fresh one.
    const long xlsCells = 3L * xlsRows;
    const Trial freshXls = [&](StageClock& clock) {
        clock.Start();
        const bool read = FreshFreexlRead(xlsPath, xlsCells);
        clock.Stop();
        if (!read) std::fprintf(stderr, "import_xls fresh floor: no whole read\n");
        return read;
    };
    if (!WorkbookStage("import_xls", xlsPath, xlsRows, repeats,
                       FloorTrial("import_xls", xlsPath, xlsCells, FreexlReadAll), freshXls,
                       "fresh", targets, kXlsFloorTarget)) {
        return 1;
    }

    // The records of the grid: the numbers in column 2, <@1@> from column 1, <@2@> from 3.
    std::vector<RecipientRecord> records;
    RecipientColumns columns;
    columns.receiver = 2;
    columns.placeholder = {1, 3, -1, -1};
    const int bad = CollectRecipients(textGrid, columns, records);
    std::fprintf(stderr, "grid: %zu recipients, %d bad numbers\n", records.size(), bad);

    // Duplicate removal alone, against sort and unique of the same numbers as 64-bit keys.
    {
        std::vector<std::uint64_t> keys;
        keys.reserve(records.size());
        for (const RecipientRecord& r : records) keys.push_back(NumberKey(r.m_strPhone));
        std::size_t kept = 0, distinct = 0;
        const Trial stage = [&](StageClock& clock) {
            clock.Start();
            const SendOrder order = OrderRecipients(records, true, nullptr);
            clock.Stop();
            kept = order.positions.size();
            return !order.positions.empty();
        };
        const Trial floor = [&](StageClock& clock) {
            std::vector<std::uint64_t> copy = keys;
            clock.Start();
            distinct = SortUnique(copy);
            clock.Stop();
            return distinct > 0;
        };
        const auto figures = MeasureStage(repeats, stage, floor);
        if (!figures) {
            PrintFailure("dedupe", "no recipient left");
            return 1;
        }
        std::fprintf(stderr, "dedupe: %zu kept, %zu distinct keys\n", kept, distinct);
        PrintStage("dedupe", *figures, rows);
        targets.Judge("dedupe", *figures);
    }

    // The build and its preview. Its floor (see BuildFloor): one sort of number keys, dedupe,
    // the reject merge, and each message and preview row written once; the grid read, the
    // reject file read and the per-message objects are what the stage adds.
    {
        std::vector<BuildRow> floorRows;
        floorRows.reserve(records.size());
        for (const RecipientRecord& r : records) {
            floorRows.push_back({NumberKey(r.m_strPhone), r.m_strPhone, r.Col(0), r.Col(1)});
        }
        std::vector<std::uint64_t> rejectKeys;
        for (const std::string& n : LoadRejectNumbers(dir.Path()))
            rejectKeys.push_back(NumberKey(n));
        const SendBuildForm form = BuildFormFor(rows);
        SendBuildCounts counts;
        std::size_t floorMessages = 0;
        const Trial stage = [&](StageClock& clock) {
            SendList list;
            std::string boxText;
            const SendBuildOutcome outcome =
                Build(textGrid, dir.Path(), rows, list, counts, &clock, boxText);
            if (outcome != SendBuildOutcome::Built || list.empty()) {
                std::fprintf(stderr, "build_preview: outcome %d, %zu items%s\n",
                             static_cast<int>(outcome), list.size(), boxText.c_str());
                return false;
            }
            return true;
        };
        const Trial floor = [&](StageClock& clock) {
            std::string out;
            clock.Start();
            floorMessages = BuildFloor(floorRows, rejectKeys, form.smsText, form.callbackText, out);
            clock.Stop();
            return floorMessages > 0;
        };
        const auto figures = MeasureStage(repeats, stage, floor);
        if (!figures) {
            PrintFailure("build_preview", "no send list was built");
            return 1;
        }
        std::fprintf(stderr,
                     "build: total %d, duplicates %d, rejected %d, bad %d, items %d (floor %zu "
                     "messages)\n",
                     counts.total, counts.duplicates, counts.rejected, counts.bad, counts.items,
                     floorMessages);
        PrintStage("build_preview", *figures, rows);
        targets.Judge("build_preview", *figures);
    }

    // The record stream of the built list.
    {
        const StreamFigures stream = MeasureStream(repeats, [&](SendList& list) {
            SendBuildCounts counts;
            std::string boxText;
            return Build(textGrid, dir.Path(), rows, list, counts, nullptr, boxText) ==
                       SendBuildOutcome::Built &&
                   !list.empty();
        });
        if (!stream.figures) {
            PrintFailure("stream", "the records did not all arrive");
            return 1;
        }
        std::fprintf(stderr, "stream: %zu bytes, %d would-block pauses\n", stream.bytes,
                     stream.pauses);
        PrintStage("stream", *stream.figures, rows);
        targets.Judge("stream", *stream.figures);
    }
    return targets.missed ? 1 : 0;
}

}  // namespace pellora::bench
