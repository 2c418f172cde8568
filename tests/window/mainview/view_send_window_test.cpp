// The main view's send buttons without a server: the checks before a run and the preview rows
// that 행삭제 takes out of the send list.
#include <gtest/gtest.h>

#include "client/send/main_view_ids.h"
#include "client/send/send_run.h"
#include "view_fixture.h"

namespace pellora::test {
namespace {

using namespace view_id;
using ViewSend = ViewFixture;

// Six recipients in column 1, a callback number, and an SMS: ready for 미리보기.
void PrepareSix(ViewFixture& f, CPellora2View& view) {
    GridModel& m = view.m_grid->Model();
    m.SetColumnCount(2);
    m.SetRowCount(7);
    for (int r = 1; r <= 6; ++r) {
        m.SetText(r, 0, std::to_string(r));
        m.SetText(r, 1, "0101234000" + std::to_string(r));
    }
    view.m_grid->SyncLayout();
    view.m_comboReceiverCol.Refill({"prompt", "1"});
    view.m_comboReceiverCol.selection = 1;
    view.m_comboCallback.Refill({"0212345678"});
    view.m_strSendFrom = "1";
    view.m_strSendTo = "6";
    view.UpdateData(false);
    view.m_editMessage->SetValue("hello");
    (void)f;
}

std::vector<std::string> Phones(const CPellora2View& view) {
    std::vector<std::string> out;
    for (const auto& item : view.m_listSend) out.push_back(item->m_strPhone);
    return out;
}

TEST_F(ViewSend, SendWithoutAListOrALoginStopsWithItsBox) {
    Press(kSend);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "발송할 데이터가 없습니다. 발송데이터 확인을 눌러주세요!");
    EXPECT_EQ(boxes.Boxes()[0].owner, "view");

    PrepareSix(*this, *view);
    Press(kPreview);
    ASSERT_EQ(view->m_listSend.size(), 6u);
    boxes.Clear();
    state.m_bLogin = false;
    Press(kSend);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "[확인] 로그인이 되지 않았습니다. 로그인 후 시도해주세요!");
    EXPECT_FALSE(view->Run().Active());
    EXPECT_EQ(view->m_listSend.size(), 6u);
}

TEST_F(ViewSend, DeletedPreviewRowsLeaveTheSendListButRecipientRowsDoNot) {
    PrepareSix(*this, *view);
    Press(kPreview);
    ASSERT_EQ(view->m_listSend.size(), 6u);
    ASSERT_EQ(view->m_grid->Model().RowCount(), 7);

    view->m_grid->SelectBlock(1, 0, 2, 0);  // preview rows 2 and 3
    Press(kDeleteRow);
    EXPECT_EQ(Phones(*view), (std::vector<std::string>{"01012340001", "01012340004", "01012340005",
                                                       "01012340006"}));
    EXPECT_EQ(view->m_grid->GetNumberRows(), 4);
    // A later deletion of the numbers that remain shown still finds its items.
    view->m_grid->SelectBlock(3, 0, 3, 0);  // the row numbered 6
    Press(kDeleteRow);
    EXPECT_EQ(Phones(*view),
              (std::vector<std::string>{"01012340001", "01012340004", "01012340005"}));

    // Once the grid holds recipients again, deleting rows leaves the list alone.
    view->ImportAddressBookData(
        "a\x04"
        "01099990000\x02");
    view->m_grid->SelectBlock(0, 0, 0, 0);
    Press(kDeleteRow);
    EXPECT_EQ(view->m_listSend.size(), 3u);
}

}  // namespace
}  // namespace pellora::test
