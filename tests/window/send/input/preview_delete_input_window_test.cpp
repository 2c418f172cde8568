// A deleted preview row is not sent: the user's own clicks and keys on the main view inside the
// real main frame, against the simulator. These tests run alone, as the pointer and the
// keyboard focus are the display's.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "../frame_view_fixture.h"
#include "../view_input.h"
#include "client/send/main_view_ids.h"
#include "client/send/recipient_grid.h"
#include "client/send/send_run.h"
#include "client/shell/notice_dlg.h"
#include "platform/cp949.h"

namespace pellora::test {
namespace {

using namespace view_id;

class PreviewDeleteInput : public MainViewInFrame {
  protected:
    // A real click in the middle of window (or at a point of its client area).
    void Click(wxWindow* window, wxPoint at = wxDefaultPosition) {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(PumpUntil("the window shown", [&] { return window->IsShownOnScreen(); }));
        if (at == wxDefaultPosition) {
            const wxSize size = window->GetClientSize();
            at = wxPoint(size.x / 2, size.y / 2);
        }
        wxUIActionSimulator input;
        input.MouseMove(window->ClientToScreen(at));
        EXPECT_TRUE(Settle());
        input.MouseClick();
        EXPECT_TRUE(Settle());
    }
    void ClickControl(int id) { Click(view->FindWindow(id)); }
    bool BoxShown(const std::string& text) {
        for (const BoxRequest& box : boxes.Boxes()) {
            if (box.text == text) return true;
        }
        return false;
    }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> out;
        for (const BoxRequest& box : boxes.Boxes()) out.push_back(box.text);
        return out;
    }
    // The recipient numbers of the records the simulator received, in order.
    std::vector<std::string> RecordPhones() {
        std::vector<std::string> out;
        for (const Json::Value& entry : sim->logEntries("send", "record")) {
            const std::string bytes = FromHex(entry["hex"].asString());
            const std::size_t first = bytes.find('\x04');
            const std::size_t second = bytes.find('\x04', first + 1);
            out.push_back(bytes.substr(first + 1, second - first - 1));
        }
        return out;
    }
};

TEST_F(PreviewDeleteInput, ADeletedRowAfterTouchingTheDelimiterListIsNotSent) {
    LogIn();
    if (frame->m_pNoticeDlg) frame->m_pNoticeDlg->Hide();
    // Three numbers handed over from the address book, the number column and a callback.
    view->ImportAddressBookData(
        "kim\x04"
        "01011110001\x02"
        "lee\x04"
        "01011110002\x02"
        "park\x04"
        "01011110003\x02");
    ChooseItem(*view, kReceiverCol, 2);
    ChooseItem(*view, kCallback, 0);
    view->m_editMessage->SetFocus();
    view->m_editMessage->WriteText("hello");
    EXPECT_TRUE(Settle());
    boxes.Clear();

    // 발송데이터 미리보기: three rows.
    ClickControl(kPreview);
    ASSERT_TRUE(PumpUntil("the summary box", [&] { return boxes.Boxes().size() == 1; }));
    EXPECT_EQ(boxes.Boxes()[0].text,
              "총 데이터 [3] 건\n중복제거 [0] 건\n수신거부 [0] 건\n번호형식오류 [0] 건\n"
              "전송할 데이터 [3] 건");
    ASSERT_EQ(view->m_grid->GetNumberRows(), 3);

    // The delimiter list: opened with a click, "," chosen with the keyboard. The grid stays.
    auto* delimiters = ViewControl<wxChoice>(*view, kDelimiterCombo);
    Click(delimiters);
    wxUIActionSimulator input;
    input.Char(WXK_DOWN);
    EXPECT_TRUE(Settle());
    input.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil("the delimiter list shows \",\"",
                          [&] { return view->m_comboDelimiter.selection == 1; }));
    EXPECT_EQ(view->m_strDelimiter, ",");
    ASSERT_EQ(view->m_grid->GetNumberRows(), 3);

    // Row 2 clicked, then 행삭제.
    RecipientGrid* grid = view->m_grid;
    const wxRect cell = grid->CellToRect(1, 1);
    Click(grid->GetGridWindow(), cell.GetPosition() + wxPoint(cell.width / 2, cell.height / 2));
    ASSERT_TRUE(PumpUntil("row 2 selected", [&] { return grid->IsSelection(); }));
    ClickControl(kDeleteRow);
    ASSERT_TRUE(PumpUntil("two rows left", [&] { return grid->GetNumberRows() == 2; }));
    EXPECT_EQ(grid->GetCellValue(0, 1).utf8_string(), "010-1111-0001");
    EXPECT_EQ(grid->GetCellValue(1, 1).utf8_string(), "010-1111-0003");

    // 전송하기: the service gets the two numbers shown, and counts two.
    boxes.Clear();
    ClickControl(kSend);
    const std::string done = "총 [2] 건 전송이 완료되었습니다.";
    ASSERT_TRUE(PumpUntil("the run's end box", [&] { return BoxShown(done); }))
        << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(RecordPhones(), (std::vector<std::string>{"01011110001", "01011110003"}));
    const std::vector<Json::Value> checks = sim->logEntries("send", "check");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0]["count"].asInt(), 2);
    EXPECT_TRUE(view->m_listSend.empty());
}

}  // namespace
}  // namespace pellora::test
