// The report list's heading text and the layout of its owner-drawn header items.
#include "client/widgets/report_headings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/widgets/report_header.h"

namespace pellora {
namespace {

// The expected title, alignment and width of one parsed heading.
struct Col {
    std::string title;
    ReportAlign align;
    int width;
};

// Entries are separated by ';' and read as title,format,width. Format 1 gives Centre, 2 gives
// Right, and anything else gives Left; with one comma, the width follows directly and the
// alignment is Left. Titles keep their spaces, and a space before the format number is allowed. A
// width below 1 or not a number becomes 1. An entry without a comma stops parsing, and a trailing
// ';' adds nothing.
TEST(ReportHeadings, ParsesEntriesAsWritten) {
    const struct {
        const char* name;
        std::string text;
        std::vector<Col> columns;
    } cases[] = {
        {"address book",
         " , 1,60;이 름, 1,90; 전화번호, 1,120; 메 모 , 1,240; 등록일 , 1,170",
         {{" ", ReportAlign::Centre, 60},
          {"이 름", ReportAlign::Centre, 90},
          {" 전화번호", ReportAlign::Centre, 120},
          {" 메 모 ", ReportAlign::Centre, 240},
          {" 등록일 ", ReportAlign::Centre, 170}}},
        {"one comma: left, width after it",
         "a,50;b, 2,30",
         {{"a", ReportAlign::Left, 50}, {"b", ReportAlign::Right, 30}}},
        {"widths below 1 or not numbers",
         "a,0;b,-5;c,x;d,3,abc",
         {{"a", ReportAlign::Left, 1},
          {"b", ReportAlign::Left, 1},
          {"c", ReportAlign::Left, 1},
          {"d", ReportAlign::Left, 1}}},
        {"three commas: format between the first two, width at the start of the rest",
         "t,1,25,99",
         {{"t", ReportAlign::Centre, 25}}},
        {"other formats are left",
         "t,7,10;u,0,10",
         {{"t", ReportAlign::Left, 10}, {"u", ReportAlign::Left, 10}}},
        {"an entry without comma ends the text",
         "a,1,10;oops;b,1,20",
         {{"a", ReportAlign::Centre, 10}}},
        {"trailing separator", "a,1,10;", {{"a", ReportAlign::Centre, 10}}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ReportHeading> got = ParseReportHeadings(c.text);
        // ASSERT stops this case here, so the loop below never indexes past the shorter vector.
        ASSERT_EQ(got.size(), c.columns.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].title, c.columns[i].title);
            EXPECT_EQ(got[i].align, c.columns[i].align);
            EXPECT_EQ(got[i].width, c.columns[i].width);
        }
    }
}

TEST(ReportHeader, SortArrowGeometryAndTitleSpace) {
    CReportHeaderCtrl header;
    // Column 1 is the sort column, so Layout draws the arrow only for item 1.
    header.SetSortColumn(1);
    header.SetAscending(true);
    // Item from 100 to 200, 20 high: o = 5.
    HeaderItemDrawing d = header.Layout(1, 100, 200, 20, false);
    EXPECT_TRUE(d.drawArrow);
    EXPECT_EQ(d.textLeft, 105);
    // The arrow takes 3 × o = 15 at the right, with o = 5 more as a gap, so the title ends at 200
    // - 15 - 5 = 180 and starts at 100 + 5 = 105.
    EXPECT_EQ(d.textRight, 200 - 15 - 5);
    EXPECT_EQ(d.highlight, (std::vector<HeaderPoint>{{190, 5}, {195, 14}, {183, 14}}));
    EXPECT_EQ(d.shadow, (std::vector<HeaderPoint>{{184, 14}, {190, 4}}));

    // Descending flips the triangle: the highlight becomes two points and the shadow becomes
    // three.
    header.SetAscending(false);
    d = header.Layout(1, 100, 200, 20, false);
    EXPECT_EQ(d.highlight, (std::vector<HeaderPoint>{{194, 5}, {189, 15}}));
    EXPECT_EQ(d.shadow, (std::vector<HeaderPoint>{{188, 15}, {184, 5}, {194, 5}}));

    // Another column: no arrow, the title keeps o on each side; pressed moves it.
    d = header.Layout(0, 0, 60, 20, true);
    EXPECT_FALSE(d.drawArrow);
    // When pressed, the title moves one pixel right and down: 0 + 5 + 1 = 6, 60 - 5 + 1 = 56, and
    // top 2.
    EXPECT_EQ(d.textLeft, 6);
    EXPECT_EQ(d.textRight, 56);
    EXPECT_EQ(d.textTop, 2);

    // On the sort column an item at most 5 x o wide has an arrow but no title.
    d = header.Layout(1, 0, 25, 20, false);
    EXPECT_TRUE(d.drawArrow);
    EXPECT_FALSE(d.drawTitle);
    d = header.Layout(1, 0, 26, 20, false);
    EXPECT_TRUE(d.drawTitle);
}

// By default there is no sort column (-1) and the order is ascending.
TEST(ReportHeader, OwnerDrawnItemsStayWhenTheSortColumnMoves) {
    CReportHeaderCtrl header;
    EXPECT_EQ(header.SortColumn(), -1);
    EXPECT_TRUE(header.GetAscending());
    header.SetSortColumn(1);
    // MarkOwnerDraw takes no index; called after each SetSortColumn, it leaves columns 1 and 4
    // marked and column 2 unmarked.
    header.MarkOwnerDraw();
    header.SetSortColumn(4);
    header.MarkOwnerDraw();
    EXPECT_TRUE(header.IsOwnerDrawn(1));
    EXPECT_TRUE(header.IsOwnerDrawn(4));
    EXPECT_FALSE(header.IsOwnerDrawn(2));
    // Column 1 stays owner-drawn, but the arrow follows the current sort column, which is now 4.
    EXPECT_FALSE(header.Layout(1, 0, 100, 20, false).drawArrow);
}

}  // namespace
}  // namespace pellora
