// Workbooks of the forms corpus imported through the main view as a user imports them (the
// open-file dialog, then the sheet list): the grid holds the texts the corpus gives for them, and
// a carriage return Excel stored as an escape reaches the service as a line break.

#include <gtest/gtest.h>
#include <json/json.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "client/recipients/recipient_grid.h"
#include "client/shell/notice_dlg.h"
#include "client/view/main_view_ids.h"
#include "frame_view_fixture.h"
#include "platform/cp949.h"
#include "sheet_list_pick.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/workbook/corpus_tables.h"
#include "view_fixture.h"
#include "view_input.h"

namespace pellora::test {
namespace {

using workbook::ReadExpectedSheets;
using workbook::Sheet;

const std::string kForms = std::string(PELLORA_SOURCE_DIR) + "/tests/fixtures/workbooks/forms/";

// 엑셀화일 with the file at path, the first sheet double clicked in the sheet list; waits for the
// import's end. The sheet names the list offered.
std::vector<std::string> ImportFirstSheet(CPellora2View& view, ScriptedFileChooser& chooser,
                                          const std::string& path) {
    SheetListPick pick;
    chooser.Answer(path);
    PressButton(view, view_id::kExcelFile);
    EXPECT_TRUE(chooser.answers.empty()) << "the open-file dialog was asked";
    EXPECT_TRUE(PumpUntil("the sheet list and the import's end",
                          [&] { return pick.Picked() && !view.ImportRunning(); }));
    return pick.Offered();
}

// One file of each format the view reads, each holding forms real files use.
const char* const kOneOfEachFormat[] = {
    "escapes.xlsx",     // _xHHHH_ escapes, literal CR LF in the XML
    "line_breaks.ods",  // line-break elements, paragraphs, literal CR LF
    "sst_short.xls",    // a shared-string table shorter than its header counts
};

class ViewImportForms : public ViewFixture, public ::testing::WithParamInterface<const char*> {};

// The grid holds the file's texts cell for cell (row 0 the headings, column 0 the row numbers),
// and shows each on one line.
TEST_P(ViewImportForms, TheGridHoldsTheTextsOfTheFile) {
    const std::string path = kForms + GetParam();
    const std::vector<Sheet> expected = ReadExpectedSheets(path + ".expected", true);
    ASSERT_EQ(expected.size(), 1u);
    const workbook::Table& rows = expected[0].rows;
    ASSERT_FALSE(rows.empty());

    const std::vector<std::string> offered = ImportFirstSheet(*view, chooser, path);
    EXPECT_EQ(offered, std::vector<std::string>{cp949::ToUtf8(expected[0].name)});
    ASSERT_TRUE(boxes.Boxes().empty()) << boxes.Boxes()[0].text;
    EXPECT_EQ(view->m_strWorkbookName, GetParam());
    EXPECT_EQ(view->m_nSheet, 1);
    EXPECT_EQ(Selection(view_id::kSheetCombo), 1);

    const GridModel& m = view->m_grid->Model();
    ASSERT_EQ(m.RowCount(), static_cast<int>(rows.size()) + 1);
    EXPECT_EQ(view->m_grid->GetNumberRows(), static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_GT(m.ColumnCount(), static_cast<int>(rows[r].size()));
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            SCOPED_TRACE("row " + std::to_string(r + 1) + " column " + std::to_string(c + 1));
            const int row = static_cast<int>(r) + 1;
            const int column = static_cast<int>(c) + 1;
            EXPECT_EQ(m.Text(row, column), rows[r][c]);
            std::string shown = cp949::ToUtf8(rows[r][c]);
            for (char& ch : shown) {
                if (ch == '\r' || ch == '\n') ch = ' ';
            }
            EXPECT_EQ(view->m_grid->GetCellValue(row - 1, column).utf8_string(), shown);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ViewImportForms, ::testing::ValuesIn(kOneOfEachFormat),
                         [](const auto& info) { return workbook::TestName(info.param); });

// The main frame logged in to the simulator, its view asking for files through a script.
class SendStoryWorkbook : public MainViewInFrame {
  protected:
    MainViewServices ViewServices(CMainFrame&) override {
        MainViewServices services;
        services.chooser = &chooser;
        return services;
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> out;
        for (const BoxRequest& box : boxes.Boxes()) out.push_back(box.text);
        return out;
    }

    ScriptedFileChooser chooser;
};

// Names and texts whose carriage returns Excel stored as _x000D_ fill the placeholders: the
// records hold the CR where the escape stood, and an escaped CR before a line feed goes as the
// line break a typed one goes as (LF).
TEST_F(SendStoryWorkbook, EscapedCarriageReturnsReachTheServiceAsLineBreaks) {
    LogIn();
    if (frame->m_pNoticeDlg) frame->m_pNoticeDlg->Hide();
    boxes.Clear();

    const std::vector<std::string> offered =
        ImportFirstSheet(*view, chooser, kForms + "escaped_recipients.xlsx");
    EXPECT_EQ(offered, std::vector<std::string>{"수신자"});
    const GridModel& m = view->m_grid->Model();
    ASSERT_EQ(m.RowCount(), 3) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(cp949::ToUtf8(m.Text(1, 1)), "홍\r길동");
    EXPECT_EQ(cp949::ToUtf8(m.Text(1, 3)), "첫줄\r\n둘째줄");

    // The numbers are in column 2; <@1@> is the name, <@2@> the text of column 3.
    ChooseItem(*view, view_id::kReceiverCol, 2);
    TickBox(*view, view_id::kCombine1, true);
    ChooseItem(*view, view_id::kCombineList1, 1);
    TickBox(*view, view_id::kCombine2, true);
    ChooseItem(*view, view_id::kCombineList2, 3);
    ChooseItem(*view, view_id::kCallback, 0);
    view->m_editMessage->SetFocus();
    view->m_editMessage->WriteText("<@1@>/<@2@>");
    ASSERT_TRUE(Settle());
    boxes.Clear();

    PressButton(*view, view_id::kPreview);
    ASSERT_EQ(boxes.Boxes().size(), 1u) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(boxes.Boxes()[0].text,
              "총 데이터 [2] 건\n중복제거 [0] 건\n수신거부 [0] 건\n번호형식오류 [0] 건\n"
              "전송할 데이터 [2] 건");
    ASSERT_EQ(view->m_listSend.size(), 2u);

    boxes.Clear();
    PressButton(*view, view_id::kSend);
    const std::string done = "총 [2] 건 전송이 완료되었습니다.";
    ASSERT_TRUE(PumpUntil("the run's end box", [&] { return boxes.Boxes().size() == 1; }));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{done});

    const std::vector<Json::Value> records = sim->logEntries("send", "record");
    ASSERT_EQ(records.size(), 2u);
    const struct {
        const char* phone;
        const char* message;
    } sent[] = {{"01012345678", "홍\r길동/첫줄\n둘째줄"}, {"01098765432", "김\r철수/plain"}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(sent[i].phone);
        EXPECT_TRUE(records[i]["valid"].asBool()) << records[i]["problems"].toStyledString();
        const Json::Value& fields = records[i]["fields_hex"];
        ASSERT_GT(fields.size(), 3u);
        EXPECT_EQ(FromHex(fields[1].asString()), sent[i].phone);
        EXPECT_EQ(FromHex(fields[3].asString()), cp949::FromUtf8(sent[i].message));
        EXPECT_EQ(FromHex(records[i]["hex"].asString()).find("_x000"), std::string::npos);
    }
}

}  // namespace
}  // namespace pellora::test
