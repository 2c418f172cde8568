// pellora-bench [--rows N]: the main job on generated data, headless. One line per stage
// "<stage> seconds=<s> peak_mb=<m>" and one per floor "<stage> floor_ratio=<ours over floor>".
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_data.h"
#include "bench_measure.h"
#include "bench_stream.h"
#include "client/send/excel_import.h"
#include "client/send/grid_model.h"
#include "client/send/import_target.h"
#include "client/send/main_view_form.h"
#include "client/send/recipient_collector.h"
#include "client/send/reject_number_reader.h"
#include "client/send/send_list_builder.h"
#include "client/send/send_order.h"
#include "client/send/text_import.h"
#include "platform/cp949.h"
#include "platform/recording_message_box_service.h"

namespace pellora::bench {
namespace {

class NoControls : public SendBuildControls {
  public:
    void SetSendTo(const std::string&) override {}
    void SetProgressRange(int) override {}
    void SetProgress(int) override {}
    void EnableBuildButtons(bool) override {}
    void PreviewWritten() override {}
};

double TimeCommand(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    const int result = std::system(command.c_str());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result == 0 ? seconds : -1.0;
}

int Run(int rows) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pellora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string textPath = (dir / "recipients.txt").string();
    const std::string xlsxPath = (dir / "recipients.xlsx").string();
    const std::string phonesPath = (dir / "phones.txt").string();
    WriteTextFile(textPath, rows);
    if (!WriteWorkbook(xlsxPath, rows)) {
        std::fprintf(stderr, "cannot write %s\n", xlsxPath.c_str());
        return 1;
    }
    WriteRejectList(dir.string(), 10000);
    std::vector<std::string> phones;
    phones.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) phones.push_back(Phone(i));
    WriteLines(phonesPath, phones);
    phones.clear();

    RecordingMessageBoxService boxes;
    int failures = 0;

    // Text import into the grid.
    GridModel textGrid;
    MainViewForm textForm;
    textForm.m_strDelimiter = ",";
    {
        ImportTarget target(textGrid, textForm, boxes);
        TextImport import(target);
        std::string name;
        StageMeter meter;
        import.ImportFiles({textPath}, name);
        PrintStage("text_import", meter.Seconds(), StageMeter::PeakMegabytes());
        if (textGrid.RowCount() != rows + 1) {
            std::fprintf(stderr, "text import: %d grid rows\n", textGrid.RowCount());
            ++failures;
        }
    }

    // Workbook import into a grid of its own.
    {
        GridModel grid;
        MainViewForm form;
        ImportTarget target(grid, form, boxes);
        std::array<std::string, 20> names;
        int count = 0, sheet = 0;
        std::string path, fileName;
        ExcelImport import(target, WorkbookMembers{names, count, sheet, path, fileName});
        StageMeter meter;
        import.ImportWorkbook(xlsxPath, [&] {
            sheet = 1;
        form.m_strSheetName = names[0];
        return true;
    });
    PrintStage("xlsx_import", meter.Seconds(), StageMeter::PeakMegabytes());
    if (grid.RowCount() < rows) {
        std::fprintf(stderr, "workbook import: %d grid rows\n", grid.RowCount());
        for (const BoxRequest& box : boxes.Boxes()) {
            std::fprintf(stderr, "  box: %s\n", box.text.c_str());
        }
        ++failures;
    }
}

// Duplicate removal alone, against sort -u of the same numbers.
{
    std::vector<RecipientRecord> records;
    RecipientColumns columns;
    columns.receiver = 2;
    CollectRecipients(textGrid, columns, records);
    StageMeter meter;
    const SendOrder order = OrderRecipients(records, true, nullptr);
    const double ours = meter.Seconds();
    PrintStage("dedupe", ours, StageMeter::PeakMegabytes());
    const double floor = TimeCommand("LC_ALL=C sort -u '" + phonesPath + "' > /dev/null");
    std::fprintf(stderr, "floor: sort -u %.3f s\n", floor);
    PrintFloor("dedupe", ours, floor);
    if (order.positions.empty()) ++failures;
}

// The build and its preview: dedupe, a 10,000-number reject list, two placeholders, split.
{
    SharedState state;
    state.m_strId = "benchuser";
    state.m_szLoginValue = "1234";
    state.m_szLoginText = "GOLD";
    SystemClock clock;
    const std::string workDir = dir.string();
    SendListBuilder builder(state, textGrid, boxes, clock,
                            [&] { return LoadRejectNumbers(workDir); });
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
    SendList list;
    int estimate = 0, images = 0;
    bool combined = false;
    NoControls controls;
    boxes.Clear();
    StageMeter meter;
    const SendBuildOutcome outcome = builder.OnPreviewSendData(
        form, nullptr, nullptr, false, {list, estimate, images, combined}, controls);
    PrintStage("build_preview", meter.Seconds(), StageMeter::PeakMegabytes());
    if (outcome != SendBuildOutcome::Built || list.empty()) ++failures;
    const SendBuildCounts& n = builder.LastCounts();
    std::fprintf(stderr, "build: total %d dup %d rejected %d bad %d items %d\n", n.total,
                 n.duplicates, n.rejected, n.bad, n.items);
}

// The record stream.
{
    const StreamFigures stream = MeasureStream(rows);
    PrintStage("stream", stream.seconds, stream.peakMb);
    std::fprintf(stderr, "floor: plain blocking writer %.3f s\n", stream.floorSeconds);
    PrintFloor("stream", stream.seconds, stream.floorSeconds);
    std::fprintf(stderr, "stream: %s, %d would-block pauses\n", stream.ok ? "whole" : "FAILED",
                 stream.pauses);
    if (!stream.ok) ++failures;
}

std::filesystem::remove_all(dir);
return failures == 0 ? 0 : 1;
}  // namespace

}  // namespace pellora::bench
}  // namespace pellora::bench

int main(int argc, char** argv) {
    int rows = 100000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rows" && i + 1 < argc) {
            rows = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: pellora-bench [--rows N]\n");
            return 2;
        }
    }
    if (rows < 1) rows = 1;
    return pellora::bench::Run(rows);
}
