// The main view's send buttons without a server: the checks before a run and the preview rows
// that 행삭제 takes out of the send list.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/sending/send_run.h"
#include "client/view/main_view_ids.h"
#include "file_dialog_answer.h"
#include "platform/cp949.h"
#include "tests/support/temp_folder.h"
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
    for (const auto& item : view.m_listSend) out.push_back(item->m_strPhone.Str());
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

    // Once the grid holds recipients again, the preview and its unsent messages are gone, and
    // deleting rows touches no list.
    view->ImportAddressBookData(
        "a\x04"
        "01099990000\x02");
    EXPECT_TRUE(view->m_listSend.empty());
    view->m_grid->SelectBlock(0, 0, 0, 0);
    Press(kDeleteRow);
    EXPECT_TRUE(view->m_listSend.empty());
    EXPECT_EQ(view->m_grid->GetNumberRows(), 0);
}

// Ends the next modal dialog shown with a result, as the user closing it would.
class ModalAnswer : public wxEvtHandler {
  public:
    explicit ModalAnswer(int result) : m_result(result), m_timer(this) {
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<wxDialog*>(window);
                if (dialog != nullptr && dialog->IsModal()) {
                    m_timer.Stop();
                    answered = true;
                    dialog->EndModal(m_result);
                    return;
                }
            }
        });
        m_timer.Start(30);
    }
    bool answered = false;

  private:
    int m_result;
    wxTimer m_timer;
};

// Every handler that can touch the grid, pressed over a preview of six messages: the preview
// (and with it 행삭제's link to the send list) stays exactly while the grid's rows stay, and
// the list 전송하기 sends is always the messages of the preview rows shown.
TEST_F(ViewSend, TheSendListFollowsThePreviewThroughEveryHandlerThatTouchesTheGrid) {
    const TempFolder folder("pellora-preview");
    const std::filesystem::path oneColumn = folder.Write("one.txt", "01055556666\r\n");

    struct Case {
        const char* name;
        std::function<void(ViewFixture&, CPellora2View&)> act;
        bool rowsReplaced;  // the grid's rows were replaced or reset
        int rowsLeft;       // data rows after the act
    };
    const Case cases[] = {
        {"delimiter chosen",
         [](ViewFixture&, CPellora2View& v) { ChooseItem(v, kDelimiterCombo, 1); }, false, 6},
        {"receiver column marked",
         [](ViewFixture&, CPellora2View& v) { ChooseItem(v, kReceiverCol, 1); }, false, 6},
        {"sheet list back at its prompt",
         [](ViewFixture&, CPellora2View& v) { ChooseItem(v, kSheetCombo, 0); }, true, 1},
        {"sheet chosen without a workbook",
         [](ViewFixture&, CPellora2View& v) {
             v.m_comboSheet.Refill({"prompt", "Sheet1"});
             v.UpdateData(false);
             ChooseItem(v, kSheetCombo, 1);
         },
         false, 6},
        {"text file without a delimiter",
         [](ViewFixture&, CPellora2View& v) {
             v.m_comboDelimiter.selection = -1;
             v.UpdateData(false);
             PressButton(v, kTextFile);
         },
         false, 6},
        {"text file that is no delimited list",
         [&](ViewFixture&, CPellora2View& v) {
             ChooseItem(v, kDelimiterCombo, 1);
             chooser.Answer(oneColumn.string());
             PressButton(v, kTextFile);
             EXPECT_TRUE(chooser.answers.empty());
             EXPECT_TRUE(PumpUntil("the import's end", [&] { return !v.ImportRunning(); }));
         },
         true, 1},
        {"direct input cancelled",
         [](ViewFixture&, CPellora2View& v) {
             ModalAnswer cancel(wxID_CANCEL);
             PressButton(v, kDirectInput);
             EXPECT_TRUE(cancel.answered);
         },
         false, 6},
        {"address book hand-over",
         [](ViewFixture&, CPellora2View& v) {
             v.ImportAddressBookData(
                 "b\x04"
                 "01077778888\x02");
         },
         true, 1},
        {"preview pressed again (refused)",
         [](ViewFixture&, CPellora2View& v) { PressButton(v, kPreview); }, false, 6},
        {"logout", [](ViewFixture&, CPellora2View& v) { v.ClearBalance(); }, false, 6},
        {"rows 2 to 3 deleted",
         [](ViewFixture&, CPellora2View& v) {
             v.m_grid->SelectBlock(1, 0, 2, 0);
             PressButton(v, kDeleteRow);
         },
         false, 4},
        {"a number cell emptied, then its row deleted",
         [](ViewFixture&, CPellora2View& v) {
             v.m_grid->SetGridCursor(3, 0);
             wxKeyEvent key(wxEVT_KEY_DOWN);
             key.m_keyCode = WXK_DELETE;
             key.SetEventObject(v.m_grid);
             v.m_grid->ProcessWindowEvent(key);
             v.m_grid->SelectBlock(3, 0, 3, 0);
             PressButton(v, kDeleteRow);
         },
         false, 5},
        {"전송초기화", [](ViewFixture&, CPellora2View& v) { PressButton(v, kResetSend); }, true, 1},
        {"message type pressed",
         [](ViewFixture&, CPellora2View& v) { PressRadioButton(v, kTypeSms); }, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressButton(*view, kResetSend);
        PrepareSix(*this, *view);
        Press(kPreview);
        ASSERT_EQ(view->m_listSend.size(), 6u);
        const std::vector<std::string> before = Column0();
        boxes.Clear();

        c.act(*this, *view);
        EXPECT_TRUE(Settle());

        EXPECT_EQ(view->m_grid->GetNumberRows(), c.rowsLeft);
        EXPECT_EQ(view->m_previewRows.Shown(), !c.rowsReplaced);
        if (c.rowsReplaced) {
            EXPECT_NE(Column0(), before);
            EXPECT_TRUE(view->m_listSend.empty());
            continue;
        }
        // The list holds exactly the numbers the preview rows show.
        std::vector<std::string> shown;
        const GridModel& m = view->m_grid->Model();
        for (int r = 1; r < m.RowCount(); ++r) {
            std::string phone(m.Text(r, 1));
            std::erase(phone, '-');
            shown.push_back(phone);
        }
        EXPECT_EQ(Phones(*view), shown);
    }
}

// Every header text and data-cell colour of the grid, row 0 first, as the model holds them.
std::vector<std::string> Looks(const GridModel& m) {
    std::vector<std::string> out;
    for (int c = 0; c < m.ColumnCount(); ++c) out.push_back(cp949::ToUtf8(m.Text(0, c)));
    for (int r = 1; r < m.RowCount(); ++r) {
        for (int c = 0; c < m.ColumnCount(); ++c) {
            const std::optional<GridColour> colour = m.Background(r, c);
            out.push_back(colour
                              ? std::to_string(colour->red) + "," + std::to_string(colour->green) +
                                    "," + std::to_string(colour->blue)
                              : "default");
        }
    }
    return out;
}

// A receiver column chosen over a preview changes the column the next build reads and nothing
// the preview shows; over recipients again, the choice marks the grid.
TEST_F(ViewSend, ChoosingTheReceiverColumnOverAPreviewLeavesThePreviewAsItIs) {
    PrepareSix(*this, *view);
    view->m_comboReceiverCol.Refill({"prompt", "1 열", "2 열", "3 열", "4 열"});
    view->UpdateData(false);
    Choose(kReceiverCol, 1);
    Press(kPreview);
    ASSERT_TRUE(view->m_previewRows.Shown());
    const std::vector<std::string> preview = Looks(view->m_grid->Model());
    std::vector<wxString> labels;
    for (int c = 0; c < view->m_grid->GetNumberCols(); ++c)
        labels.push_back(view->m_grid->GetColLabelValue(c));
    for (const int index : {4, 2, 3, 0, 1}) {
        SCOPED_TRACE(index);
        Choose(kReceiverCol, index);
        EXPECT_EQ(view->m_nReceiverCol, index);
        EXPECT_EQ(Looks(view->m_grid->Model()), preview);
        for (int c = 0; c < view->m_grid->GetNumberCols(); ++c)
            EXPECT_EQ(view->m_grid->GetColLabelValue(c), labels[c]) << c;
    }
    EXPECT_EQ(view->m_listSend.size(), 6u);

    // Recipients again: the choice marks their grid.
    view->ImportAddressBookData(
        "a\x04"
        "01099990000\x02");
    ASSERT_FALSE(view->m_previewRows.Shown());
    Choose(kReceiverCol, 2);
    const GridModel& m = view->m_grid->Model();
    EXPECT_EQ(cp949::ToUtf8(m.Text(0, 2)), "수신번호");
    EXPECT_EQ(view->m_grid->GetColLabelValue(2).utf8_string(), "수신번호");
    EXPECT_EQ(m.Background(1, 2), (GridColour{234, 234, 243}));
    EXPECT_EQ(m.Background(1, 1), (GridColour{255, 255, 255}));
}

}  // namespace
}  // namespace pellora::test
