// The main view's address-book hand-over and receiver-column choice, on a real window.

#include <gtest/gtest.h>

#include <string>

#include "client/send/grid_model.h"
#include "client/send/main_view_ids.h"
#include "platform/cp949.h"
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

}  // namespace
}  // namespace pellora::test
