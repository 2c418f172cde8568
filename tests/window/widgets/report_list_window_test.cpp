// The report list on its own: columns from a heading text, row texts kept in step with new
// columns, the header check switch and the sort column's bounds.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

#include "client/widgets/report_list.h"
#include "tests/support/wx/event_pump.h"

namespace pellora::test {
namespace {

// Each test gets a fresh 500 x 300 frame holding one report list; the frame is the list's parent,
// so destroying the frame in TearDown also takes the list down.
class ReportListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "list", wxDefaultPosition, wxSize(500, 300));
        list = new CReportListCtrl(frame, wxID_ANY);
        frame->Show();
        ASSERT_TRUE(WaitShown(frame));
    }
    void TearDown() override { EXPECT_TRUE(DestroyAndWait(frame)); }
    wxFrame* frame = nullptr;
    CReportListCtrl* list = nullptr;
};

TEST_F(ReportListTest, RowTextsFollowNewColumnsAndAStoppedHeadingKeepsItsColumns) {
    // Pieces are separated by ";" and their fields by ","; the "stop" piece ends the headings, so
    // "c" gets no column, and "b,50" gives column 1 a width of 50.
    EXPECT_TRUE(list->SetHeadings("a,1,40;b,50;stop;c,1,60"));
    ASSERT_EQ(list->GetColumnCount(), 2);
    EXPECT_EQ(list->GetColumnWidth(1), 50);
    std::vector<wxString> texts;
    list->InsertItem(0, "x");
    list->SetItem(0, 1, "y");
    // Row 0's item data points at texts, so adding a column fills it with the row's current texts
    // plus an empty one for the new column; row 1 has no such array.
    list->SetItemPtrData(0, reinterpret_cast<wxUIntPtr>(&texts));
    list->InsertItem(1, "plain");
    // AddColumn answers the index of the new column, here 2, the third one.
    EXPECT_EQ(list->AddColumn(2, "c", ReportAlign::Right, 30), 2);
    EXPECT_EQ(texts, (std::vector<wxString>{"x", "y", ""}));
    EXPECT_FALSE(list->CacheRowTexts(1));  // no text array
    // Row 2 does not exist, as only rows 0 and 1 were inserted; -1 is below every row.
    EXPECT_FALSE(list->CacheRowTexts(2));
    EXPECT_FALSE(list->IsValidRow(-1));
    EXPECT_TRUE(list->IsValidRow(1));
}

TEST_F(ReportListTest, HeaderCheckTogglesAndSortColumnOutsideTheColumnsChangesNothing) {
    // A blank first heading makes room for the check image in column 0.
    list->SetHeadings(" ,1,60;n,1,90");
    EXPECT_TRUE(list->SetHeaderCheckImage());
    ASSERT_NE(list->HeaderImages(), nullptr);
    EXPECT_EQ(list->HeaderImages()->GetImageCount(), 3);
    // ToggleHeaderCheck answers the new state: ticked, then unticked; the third toggle ticks
    // again, and ResetHeaderCheck brings column 0 back to image 1 while column 1, which never had
    // an image, keeps -1.
    EXPECT_TRUE(list->ToggleHeaderCheck(0));
    EXPECT_FALSE(list->ToggleHeaderCheck(0));
    list->ToggleHeaderCheck(0);
    list->ResetHeaderCheck();
    EXPECT_EQ(list->Header().Image(0), 1);  // the unticked box
    EXPECT_EQ(list->Header().Image(1), -1);

    // Both -1 and 2 fall outside the two columns, so neither changes the sort column nor repaints
    // the header; only the valid column 1 counts once.
    list->SetSortColumn(-1, false);
    list->SetSortColumn(2, false);
    EXPECT_EQ(list->HeaderRepaints(), 0);
    EXPECT_EQ(list->Header().SortColumn(), -1);
    list->SetSortColumn(1, false);
    EXPECT_EQ(list->Header().SortColumn(), 1);
    EXPECT_FALSE(list->GetSortAscending());
    EXPECT_EQ(list->HeaderRepaints(), 1);

    // Turning checkboxes on and off again leaves them out of the style, while full row select is
    // there without being asked for.
    list->SetGridLines(true);
    list->SetCheckboxes(true);
    list->SetCheckboxes(false);
    EXPECT_EQ(list->GetExtendedStyle(),
              CReportListCtrl::kFullRowSelect | CReportListCtrl::kGridLines);
    EXPECT_NE(list->HeaderWindow(), nullptr);
    EXPECT_TRUE(Settle());  // the header paints without complaint
}

}  // namespace
}  // namespace pellora::test
