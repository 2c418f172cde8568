// A whole send as a user makes it: log in, import a text file through the open-file dialog,
// mark the receiver column, write an SMS with a placeholder, preview, send, and read the result.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <fstream>

#include "client/recipients/recipient_grid.h"
#include "client/sending/send_run.h"
#include "client/shell/notice_dlg.h"
#include "client/view/main_view_ids.h"
#include "file_dialog_answer.h"
#include "frame_view_fixture.h"
#include "platform/cp949.h"
#include "view_input.h"

namespace pellora::test {
namespace {

class SendStory : public MainViewInFrame {
  protected:
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> out;
        for (const BoxRequest& box : boxes.Boxes()) out.push_back(box.text);
        return out;
    }
    bool BoxShown(const std::string& text) {
        for (const BoxRequest& box : boxes.Boxes()) {
            if (box.text == text) return true;
        }
        return false;
    }
    std::string Cell(int row, int column) {
        return cp949::ToUtf8(view->m_grid->Model().Text(row, column));
    }
};

TEST_F(SendStory, ImportPreviewAndSendReachTheServiceAndReportTheResult) {
    LogIn();
    if (frame->m_pNoticeDlg) frame->m_pNoticeDlg->Hide();
    boxes.Clear();

    // Four lines, one number twice.
    const std::filesystem::path list = folder / "customers.txt";
    std::ofstream(list, std::ios::binary) << cp949::FromUtf8(
        "홍길동,01012345678\r\n김철수,01098765432\r\n이영희,0165556666\r\n홍길동,01012345678\r\n");

    // 텍스트화일 with "," as the delimiter, the file picked in the open-file dialog.
    ChooseItem(*view, view_id::kDelimiterCombo, 1);
    {
        FileDialogAnswer answer(list.string());
        PressButton(*view, view_id::kTextFile);
        ASSERT_TRUE(answer.Answered());
    }
    ASSERT_TRUE(PumpUntil("the import's end", [&] { return !view->ImportRunning(); }));
    ASSERT_EQ(view->m_grid->Model().RowCount(), 5) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(Cell(3, 1), "이영희");
    EXPECT_EQ(Cell(3, 2), "0165556666");

    // The numbers are in column 2, the names fill <@1@>.
    ChooseItem(*view, view_id::kReceiverCol, 2);
    TickBox(*view, view_id::kCombine1, true);
    ChooseItem(*view, view_id::kCombineList1, 1);
    ChooseItem(*view, view_id::kCallback, 0);
    view->m_editMessage->SetFocus();
    view->m_editMessage->WriteText(wxString::FromUTF8("<@1@>님 안녕하세요"));
    ASSERT_TRUE(Settle());
    boxes.Clear();

    PressButton(*view, view_id::kPreview);
    ASSERT_EQ(boxes.Boxes().size(), 1u) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(boxes.Boxes()[0].text,
              "총 데이터 [4] 건\n중복제거 [1] 건\n수신거부 [0] 건\n번호형식오류 [0] 건\n"
              "전송할 데이터 [3] 건");
    // The grid now shows the three messages as they will be sent.
    ASSERT_EQ(view->m_grid->Model().RowCount(), 4);
    EXPECT_EQ(view->m_grid->GetNumberRows(), 3);
    EXPECT_EQ(Cell(1, 3), "홍길동님 안녕하세요");
    EXPECT_EQ(Cell(2, 3), "김철수님 안녕하세요");
    EXPECT_EQ(Cell(3, 3), "이영희님 안녕하세요");
    EXPECT_EQ(Cell(1, 4), "즉시전송");
    EXPECT_EQ(view->m_grid->GetCellValue(1, 3).utf8_string(), "김철수님 안녕하세요");
    ASSERT_EQ(view->m_listSend.size(), 3u);
    const std::string callback = view->m_listSend.front()->m_strCallbackNo.Str();
    EXPECT_FALSE(callback.empty());

    boxes.Clear();
    const std::size_t pagesBefore = Pages().size();
    PressButton(*view, view_id::kSend);
    const std::string done = "총 [3] 건 전송이 완료되었습니다.";
    ASSERT_TRUE(PumpUntil("the run's end box", [&] { return BoxShown(done); }))
        << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{done});
    EXPECT_TRUE(view->m_listSend.empty());
    EXPECT_FALSE(view->Run().Active());
    EXPECT_GT(Pages().size(), pagesBefore);  // the balance was read again

    // The service got one check and the three records, in the preview's order.
    const std::vector<Json::Value> records = sim->logEntries("send", "record");
    ASSERT_EQ(records.size(), 3u);
    const std::vector<std::string> phones = {"01012345678", "01098765432", "0165556666"};
    const std::vector<std::string> bodies = {"홍길동님 안녕하세요", "김철수님 안녕하세요",
                                             "이영희님 안녕하세요"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string bytes = FromHex(records[i]["hex"].asString());
        EXPECT_NE(bytes.find(phones[i]), std::string::npos) << i;
        EXPECT_NE(bytes.find(cp949::FromUtf8(bodies[i])), std::string::npos) << i;
        EXPECT_NE(bytes.find(callback), std::string::npos) << i;
    }
}

}  // namespace
}  // namespace pellora::test
