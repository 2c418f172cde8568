// The main view's address-book hand-over and receiver-column choice, on a real window.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "client/recipients/grid_model.h"
#include "client/recipients/import_texts.h"
#include "client/view/main_view_ids.h"
#include "platform/cp949.h"
#include "platform/wx/wx_owner_window.h"
#include "tests/support/temp_folder.h"
#include "view_fixture.h"

namespace pellora::test {
namespace {

using ViewImportTest = ViewFixture;

// The entries reach the grid as name and number rows, the send range and receiver list follow
// them, and choosing the number column in the list marks it in the shown grid.
TEST_F(ViewImportTest, AddressBookEntriesFillTheGridAndTheReceiverColumnCanBeMarked) {
    const std::string numbers = cp949::FromUtf8(
        "홍길동\x04"
        "01012345678\x02"
        "김철수\x04"
        "01098765432\x02");
    view->ImportAddressBookData(numbers);
    EXPECT_TRUE(Settle());

    const GridModel& m = view->m_grid->Model();
    ASSERT_EQ(m.RowCount(), 3);
    ASSERT_GE(m.ColumnCount(), 3);
    EXPECT_EQ(cp949::ToUtf8(m.Text(1, 1)), "홍길동");
    EXPECT_EQ(m.Text(1, 2), "01012345678");
    EXPECT_EQ(cp949::ToUtf8(m.Text(2, 1)), "김철수");
    EXPECT_EQ(m.Text(2, 2), "01098765432");
    EXPECT_EQ(view->m_grid->GetNumberRows(), 2);
    EXPECT_EQ(view->m_grid->GetNumberCols(), m.ColumnCount());
    EXPECT_EQ(view->m_grid->GetCellValue(0, 1).utf8_string(), "홍길동");
    EXPECT_EQ(Value(view_id::kSendFrom), "1");
    EXPECT_EQ(Value(view_id::kSendTo), "2");
    const std::vector<std::string> receivers = Items(view_id::kReceiverCol);
    ASSERT_EQ(receivers.size(), 3u);
    EXPECT_EQ(receivers[0], "수신번호열 선택");
    EXPECT_TRUE(boxes.Boxes().empty());

    Choose(view_id::kReceiverCol, 2);
    EXPECT_EQ(view->m_nReceiverCol, 2);
    EXPECT_EQ(cp949::ToUtf8(m.Text(0, 2)), "수신번호");
    EXPECT_EQ(view->m_grid->GetColLabelValue(2).utf8_string(), "수신번호");
}

// 텍스트화일 and 엑셀화일 ask through the view's file chooser: their title, types, the file name
// of the last import, several text files at once, in the folder the user last chose from.
TEST_F(ViewImportTest, TheImportsAskForTheirFilesInTheFolderLastChosenFrom) {
    TempFolder dir;
    const std::string one = dir.Write("a/one.txt", "hong,01011112222\n");
    const std::string two = dir.Write("b/two.txt", "kim,01033334444\n");
    Choose(view_id::kDelimiterCombo, 1);
    chooser.Answer(std::vector<std::string>{one, two});
    Press(view_id::kTextFile);
    ASSERT_TRUE(PumpUntil("the import's end", [&] { return !view->ImportRunning(); }));
    EXPECT_EQ(view->m_grid->Model().RowCount(), 3) << "both files were read";
    EXPECT_EQ(view->m_strTextFileName, "two.txt");
    chooser.Cancel();
    Press(view_id::kExcelFile);
    chooser.Cancel();
    Press(view_id::kTextFile);

    ASSERT_EQ(chooser.asked.size(), 3u);
    const FileOpenRequest& text = chooser.asked[0];
    EXPECT_EQ(text.title, "열기");
    EXPECT_EQ(text.filter, import_texts::kTextFilter);
    EXPECT_TRUE(text.multiple);
    EXPECT_EQ(text.startName, "");
    EXPECT_EQ(text.startFolder, std::filesystem::current_path().string());
    EXPECT_EQ(text.window, WxOwnerWindow::Of(view));
    const FileOpenRequest& workbook = chooser.asked[1];
    EXPECT_EQ(workbook.title, "열기");
    EXPECT_EQ(workbook.filter, import_texts::kWorkbookFilter);
    EXPECT_FALSE(workbook.multiple);
    EXPECT_EQ(workbook.startName, view->m_strWorkbookName);
    EXPECT_EQ(workbook.startFolder, dir.File("a")) << "the folder of the first file chosen";
    EXPECT_EQ(chooser.asked[2].startName, "two.txt");
    EXPECT_EQ(chooser.asked[2].startFolder, dir.File("a")) << "a cancel keeps the folder";
}

}  // namespace
}  // namespace pellora::test
