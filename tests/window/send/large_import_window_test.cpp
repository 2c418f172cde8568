// 100,000 imported rows shown through the recipient grid's virtual table (the times are
// printed; their budgets belong to the benchmark).

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <chrono>
#include <cstdio>

#include "client/recipients/grid_layout.h"
#include "client/recipients/recipient_grid.h"
#include "client/recipients/text_import.h"
#include "platform/cp949.h"
#include "platform/wx/wx_owner_window.h"
#include "tests/support/resource_use.h"
#include "tests/support/send/import_fixtures.h"
#include "tests/support/wx/event_pump.h"

namespace pellora {
namespace {

// The last row's index is kRows - 1, which the checks below use.
constexpr int kRows = 100'000;

TEST(LargeImportWindowTest, HundredThousandRowsStayUsable) {
    test::TempFolder dir;
    // The fixture writes kRows recipient lines into the temporary folder; the file is removed with
    // dir.
    const std::string path = dir.Write("big.txt", test::RecipientLines(kRows));

    auto* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(0, 0), wxSize(850, 600));
    auto* grid = new RecipientGrid(frame, 1042);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    ASSERT_TRUE(test::PumpUntil("the grid shown", [&] { return grid->IsShownOnScreen(); }));

    MainViewForm form;
    // Index 1 is ",", so the import splits each line at commas.
    form.m_comboDelimiter.Refill({test::Cp("구분자없음"), ",", ":", ";", "|", "Tab"});
    form.m_comboDelimiter.selection = 1;
    RecordingMessageBoxService boxes;
    ImportTarget target(grid->Model(), form, boxes, WxOwnerWindow::Of(frame));
    // resetGrid brings the model back to one column and two rows with a header and a first row
    // label, then relayouts; the import calls it before filling the grid.
    target.resetGrid = [grid] {
        GridModel& model = grid->Model();
        model.Clear();
        model.SetColumnCount(1);
        model.SetRowCount(2);
        model.SetText(0, 0, cp949::FromUtf8(" 번호 "));
        model.SetText(1, 0, " 1");
        grid->SyncLayout();
    };
    target.showGrid = [grid] { grid->SyncLayout(); };
    TextImport importer(target);
    // The delimiter is taken from the form's combo, so the selection must be set before this call.
    importer.ChooseDelimiter();

    // Baselines are read just before the import so the printed figures cover it alone.
    const long peakBefore = test::PeakKb();
    const long heapBefore = test::HeapKb();
    auto start = std::chrono::steady_clock::now();
    const double cpuStart = test::CpuSeconds();
    std::string fileName;
    importer.ImportFiles({path}, fileName);
    // Update paints the grid at once so the drawing time is inside the measured import.
    grid->Update();
    ASSERT_TRUE(test::Settle());
    const double importSeconds = test::SecondsSince(start);
    const double importCpu = test::CpuSeconds() - cpuStart;
    const long heapKb = test::HeapKb() - heapBefore;

    // Three columns after import, with the header column labelled "1 열" at index 1.
    ASSERT_EQ(grid->GetNumberRows(), kRows);
    ASSERT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(grid->GetColLabelValue(1).utf8_string(), "1 열");
    EXPECT_EQ(grid->GetCellValue(kRows - 1, 1), "name99999");

    // Scrolling to the end and back, and marking the receiver column, stay quick.
    start = std::chrono::steady_clock::now();
    // Column 2 of the last row, the far corner, forces a full scroll before the check.
    grid->MakeCellVisible(kRows - 1, 2);
    grid->Update();
    EXPECT_TRUE(grid->IsVisible(kRows - 1, 2, false)) << "scrolled to the last row";
    grid->MakeCellVisible(0, 0);
    grid->Update();
    EXPECT_TRUE(grid->IsVisible(0, 0, false)) << "scrolled back to the first row";
    const double scrollSeconds = test::SecondsSince(start);
    start = std::chrono::steady_clock::now();
    int receiver = -1;
    // receiver starts at -1, with no column marked yet, and column 2 is then marked as the
    // receiver column.
    GridLayout::MarkReceiverColumn(grid->Model(), receiver, 2);
    grid->ForceRefresh();
    grid->Update();
    const double markSeconds = test::SecondsSince(start);
    EXPECT_EQ(grid->GetColLabelValue(2).utf8_string(), "수신번호");
    // The mark reaches the last row, so it applies to the whole column, not just the rows painted.
    EXPECT_EQ(grid->GetCellBackgroundColour(kRows - 1, 2), wxColour(234, 234, 243));

    // The times and memory are only printed; no budget is checked here.
    std::printf(
        "100,000-row text import into the shown grid: %.3f s, cpu %.3f s (grid content %ld KiB, "
        "peak +%ld KiB); scroll to the end and back %.3f s; receiver marking %.3f s\n",
        importSeconds, importCpu, heapKb, test::PeakKb() - peakBefore, scrollSeconds, markSeconds);
    // The frame is destroyed and its destruction awaited before the temporary folder goes.
    EXPECT_TRUE(test::DestroyAndWait(frame));
}

}  // namespace
}  // namespace pellora
