// 파일등록(xls,txt) of the add-entries dialog against the simulator: a text file through the
// real file dialog, a workbook through the sheet chooser, files that give no entry, the
// chooser cancelled and a refused post.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/timer.h>

#include <functional>

#include "addr_book_fixture.h"
#include "client/addressbook/addr_entry_dlg.h"
#include "client/addressbook/addr_sheet_select_dlg.h"
#include "client/recipients/text_line_reader.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/send/import_fixtures.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workbook/hand_xlsx.h"
#include "tests/support/wx/list_double_click.h"

namespace pellora::test {
namespace {

// Answers the open-file dialog with a fixed path and keeps what it was asked.
class FixedChooser : public FileChooser {
  public:
    // One title and one filter are appended for each dialog asked, so their sizes count the file
    // dialogs shown.
    explicit FixedChooser(std::string path) : m_path(std::move(path)) {}
    std::vector<std::string> titles, filters;

  protected:
    // Never cancels: each call answers with the same single path, whatever the filter.
    std::optional<std::vector<std::string>> Show(const FileOpenRequest& request) override {
        titles.push_back(request.title);
        filters.push_back(request.filter);
        return std::vector<std::string>{m_path};
    }

  private:
    std::string m_path;
};

// Runs steps once on the sheet chooser when it is shown modally; a chooser still shown 10 s
// later fails the test and is ended.
class WhenChooserShown : public wxEvtHandler {
  public:
    // The chooser runs its own modal loop inside the import. A 20 ms timer on this handler still
    // fires there and lets the steps act on it.
    explicit WhenChooserShown(std::function<void(CAddrSheetSelectDlg&)> steps)
        : m_steps(std::move(steps)), m_timer(this) {
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_timer.Start(20);
    }
    // Stopping the timer keeps a pending tick from reaching this handler once it is destroyed.
    ~WhenChooserShown() override { m_timer.Stop(); }
    bool Ran() const { return m_ran; }

  private:
    // Looks for a top-level chooser that is currently modal. If none is found, nothing is counted.
    void Tick() {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* chooser = dynamic_cast<CAddrSheetSelectDlg*>(window);
            if (chooser == nullptr || !chooser->IsModal()) continue;
            // The first tick that finds the chooser runs the steps once. Later ticks count only
            // while the chooser is still shown, and 500 ticks of 20 ms make the 10 s limit.
            if (!m_ran) {
                m_ran = true;
                m_steps(*chooser);
            } else if (++m_ticks > 500) {
                ADD_FAILURE() << "the sheet chooser did not end";
                // Ending it with wxID_ABORT lets the import return, so the test fails instead of
                // hanging.
                chooser->EndModal(wxID_ABORT);
            }
            // Stops at the first modal chooser found.
            return;
        }
    }

    std::function<void(CAddrSheetSelectDlg&)> m_steps;
    wxTimer m_timer;
    bool m_ran = false;
    int m_ticks = 0;
};

// A mouse double click on a name of the chooser, as the toolkit reports it.
void DoubleClick(CAddrSheetSelectDlg& chooser, int index) {
    // The toolkit's double-click event on the list item, which is how a sheet is chosen.
    DoubleClickListItem(chooser.SheetList(), index);
}

// A key pressed in the chooser with a name selected.
void PressKey(CAddrSheetSelectDlg& chooser, int index, int key) {
    // Selects the name first, so the key is pressed with a name selected.
    chooser.SheetList()->SetSelection(index);
    // wxEVT_CHAR_HOOK goes to the dialog's handler, where the dialog can act on the key before the
    // list sees it.
    wxKeyEvent press(wxEVT_CHAR_HOOK);
    press.m_keyCode = key;
    press.SetEventObject(chooser.SheetList());
    chooser.GetEventHandler()->ProcessEvent(press);
}

void PressImport(CAddrEntryDlg& add) {
    auto* button = dynamic_cast<wxButton*>(add.FindWindow(CAddrEntryDlg::kImportButtonId));
    // An ASSERT in a void helper returns from the helper only. The caller goes on with the dialog
    // still open.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel().utf8_string(), "파일등록(xls,txt)");
    // Processed directly, so the whole import, including any chooser and boxes, finishes before
    // this returns.
    wxCommandEvent press(wxEVT_BUTTON, button->GetId());
    press.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(press);
}

class AddrImportTest : public AddrBookFixture {
  protected:
    using AddrBookFixture::AddrBookFixture;

    // 신규 주소록 등록 on the group, with 파일등록 pressed once per chooser given (nullptr: the
    // toolkit's file dialog); whether the add-entries dialog ended, and with which code.
    int Import(const std::string& group, const std::vector<FileChooser*>& choosers) {
        SelectGroup(group);
        // Stays -1 if the manager never showed the add-entries dialog.
        int code = -1;
        dlg->SetDialogRunner([&](wxDialog& d) {
            auto& add = dynamic_cast<CAddrEntryDlg&>(d);
            // Shown so that it is a real window the file dialog can belong to, as checked by
            // asked[0].window.
            add.Show();
            for (FileChooser* chooser : choosers) {
                // A successful import ends the dialog, and then further choosers are not used.
                if (add.Ended()) break;
                add.SetFileChooser(chooser);
                PressImport(add);
            }
            // A dialog still open is cancelled, so the runner returns wxID_CANCEL for imports that
            // did not finish it.
            if (!add.Ended()) add.OnCancel();
            code = add.GetReturnCode();
            return code;
        });
        dlg->OnCommand(32797);
        return code;
    }
    int Import(const std::string& group, FileChooser* chooser) {
        return Import(group, std::vector<FileChooser*>{chooser});
    }
    int EntryPosts() {
        int n = 0;
        // Counts every request to the entry-post target, refused ones included.
        for (const std::string& t : Targets()) n += t == "/setaddrdata.jsp";
        return n;
    }
    // The "data" field of the last entry post.
    std::string LastPostedData() {
        std::string data;
        // The last matching request wins. The data is the third form field, hex-decoded.
        for (const Json::Value& r : sim.logEntries("http", "request"))
            if (r["target"].asString() == "/setaddrdata.jsp")
                data = FromHex(r["form"][2]["value_hex"].asString());
        return data;
    }
    std::vector<std::string> ServerNames(const std::string& group) {
        std::vector<std::string> out;
        const Json::Value state = sim.state();
        for (const Json::Value& e : state["users"]["testuser"]["entries"])
            if (e["groupname"].asString() == group) out.push_back(e["name"].asString());
        return out;
    }

    // A fresh folder for each test, holding the files the choosers answer with.
    TempFolder dir{"addr-import"};
};

TEST_F(AddrImportTest, ATextFileChosenInTheFileDialogAddsItsEntriesToTheGroup) {
    const std::string path =
        dir.Write("목록.txt",
                  "홍길동,01011112222,동창\r\n이름만,0102\r\n,,똠방각하,,01033334444,,메모,,\r\n"
                  "넷,0104,a,b\r\n");
    ASSERT_TRUE(OpenBook());
    ScriptedFileChooser chooser;
    chooser.Answer(path);
    EXPECT_EQ(Import("친구", &chooser), wxID_OK);
    // One press of import asks the file dialog once, for one file only.
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].title, "열기");
    EXPECT_FALSE(chooser.asked[0].multiple);
    EXPECT_TRUE(chooser.asked[0].window.IsSet()) << "the file dialog is owned by the dialog";
    ASSERT_EQ(boxes.Boxes().size(), 1u) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(boxes.Boxes()[0].text, "2 개의 데이터가 입력되었습니다.");
    // The count is shown without an icon, unlike the refusals below.
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::None);
    EXPECT_EQ(ListColumn(0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"김철수", "이영희", "홍길동", "똠방각하"}));
    EXPECT_EQ(ListColumn(2)[3], "01033334444");
    EXPECT_EQ(ListColumn(3)[2], "동창");
    EXPECT_EQ(ServerNames("친구"),
              (std::vector<std::string>{"김철수", "이영희", "홍길동", "똠방각하"}));
    // The whole file goes out in one entry post.
    EXPECT_EQ(EntryPosts(), 1);
}

TEST_F(AddrImportTest, AWorkbookSheetChosenByDoubleClickIsImportedWithItsHeadingRow) {
    const std::string book = dir.File("book.xlsx");
    std::vector<std::string> names = {"첫시트", "고객"};
    // Sheets 3 to 25 are named for their position, so 25 sheets in all.
    for (int n = 3; n <= 25; ++n) names.push_back("시트" + std::to_string(n));
    WriteXlsx(book, names,
              {{{"a", "0101", "m"}},
               {{"이름", "전화번호", "메모"}, {"박", "1012345678", ""}, {"무번호", "", "x"}}});
    ASSERT_TRUE(OpenBook());
    FixedChooser chooser(book);
    WhenChooserShown steps([](CAddrSheetSelectDlg& sheet) {
        EXPECT_EQ(sheet.GetTitle().utf8_string(), ":::: 엑셀시트선택");
        EXPECT_EQ(sheet.GetId(), 298);
        wxListBox* list = sheet.SheetList();
        EXPECT_EQ(list->GetId(), 1028);
        // Only the first twenty of the 25 sheets are listed: 첫시트, 고객 and 시트3 to 시트20.
        ASSERT_EQ(list->GetCount(), 20u) << "the first twenty of 25 sheets";
        EXPECT_EQ(list->GetString(1).utf8_string(), "고객");
        EXPECT_EQ(list->GetString(19).utf8_string(), "시트20");
        // No sheet is preselected, so nothing is imported until the user chooses one.
        EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
        DoubleClick(sheet, 1);
    });
    EXPECT_EQ(Import("customers", &chooser), wxID_OK);
    EXPECT_TRUE(steps.Ran());
    EXPECT_EQ(chooser.titles, std::vector<std::string>{"열기"});
    EXPECT_EQ(chooser.filters, std::vector<std::string>{"텍스트화일 (*.txt) |*.txt| 엑셀화일 "
                                                        "(*.xls, *.xlsx) |*.xls;*.xlsx||"});
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"2 개의 데이터가 입력되었습니다."});
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"Alice", "이름", "박"}));
    EXPECT_EQ(ListColumn(2), (std::vector<std::string>{"01045678901", "전화번호", "1012345678"}));
    // 박's empty memo stays empty.
    EXPECT_EQ(ListColumn(3)[2], "");
    EXPECT_EQ(ServerNames("customers"), (std::vector<std::string>{"Alice", "이름", "박"}));
}

// Files that give no entry, or are refused: their box, and what was posted.
TEST_F(AddrImportTest, FilesWithoutEntriesReportNoneOrTheirFailure) {
    WriteXlsx(dir.File("four.xlsx"), {"s"}, {{{"a", "0101", "m", "extra"}}});
    WriteXlsx(dir.File("two.xlsx"), {"s"}, {{{"a", "0101"}}});
    // The bad file holds a short line, a line of empty fields and a line of bytes that are not
    // text.
    dir.Write("bad.txt", "이름만,0102\n,,,\n\x01\x02\xff\n");
    dir.Write("upper.TXT", "a,0101,m\n");
    dir.Write("fake.xlsx", "not a workbook");
    test::WriteHandXlsx(dir.File("refused.xlsx"),
                        "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c>"
                        "<c r=\"B1\"><v>0101</v></c><c r=\"C1\" t=\"q\"><v>m</v></c></row>"
                        "</sheetData>");
    // The text file is written sparse, up to the reader's size limit, so it reaches that size
    // without writing its bytes.
    WriteSparse(dir.File("huge.txt"), "a,0101,m\n", CTextLineReader::kMaxFileBytes, "\n");
    // ends sets the expected return code: wxID_OK when the dialog ended, wxID_CANCEL after the
    // cancel in Import.
    const struct {
        const char* file;
        const char* box;
        BoxIcon icon;
        int posts;  // entry posts made
        bool ends;  // the add-entries dialog ended
    } cases[] = {
        {"bad.txt", "0 개의 데이터가 입력되었습니다.", BoxIcon::None, 1, true},
        {"four.xlsx", "0 개의 데이터가 입력되었습니다.", BoxIcon::None, 1, true},
        {"two.xlsx", "엑셀 시트열이 부족합니다.!", BoxIcon::Error, 0, false},
        {"upper.TXT", "지원하지 않는 확장자입니다.", BoxIcon::Error, 0, false},
        {"missing.txt", "화일경로가 존재하지 않습니다.", BoxIcon::Error, 0, false},
        {"sub.txt", "화일경로가 존재하지 않습니다.", BoxIcon::Error, 0, false},  // a folder
        {"fake.xlsx", "엑셀화일을 열수 없습니다.", BoxIcon::Error, 0, false},
        {"refused.xlsx", "엑셀화일을 열수 없습니다.", BoxIcon::Error, 0, false},
        {"huge.txt", "화일이 너무 큽니다. 256MB 이하의 화일만 열수 있습니다.", BoxIcon::Error, 0,
         false},
    };
    // Writing a file inside sub.txt turns that name into a folder. It must exist before the loop
    // reaches it.
    dir.Write("sub.txt/x", "");
    ASSERT_TRUE(OpenBook());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        boxes.Clear();
        const int postsBefore = EntryPosts();
        FixedChooser chooser(dir.File(c.file));
        // Only a workbook that opens shows the chooser. For the other files the timer never finds
        // one and the steps never run.
        WhenChooserShown steps([](CAddrSheetSelectDlg& sheet) { DoubleClick(sheet, 0); });
        const int code = Import("친구", &chooser);
        EXPECT_EQ(code, c.ends ? wxID_OK : wxID_CANCEL);
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.file << ::testing::PrintToString(BoxTexts());
        EXPECT_EQ(boxes.Boxes()[0].text, c.box);
        EXPECT_EQ(boxes.Boxes()[0].icon, c.icon);
        EXPECT_EQ(EntryPosts() - postsBefore, c.posts);
        if (c.posts) {
            // With no entries, the posted data maps the user to null.
            EXPECT_EQ(LastPostedData(), "{\n   \"testuser\" : null\n}\n");
        }
        // No case adds a row to the group's list.
        EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"김철수", "이영희"}));
    }
    EXPECT_EQ(ServerNames("친구"), (std::vector<std::string>{"김철수", "이영희"}));
}

TEST_F(AddrImportTest, ClosingTheSheetChooserOtherwiseThanByADoubleClickImportsNothing) {
    const std::string book = dir.File("book.xlsx");
    WriteXlsx(book, {"s1", "s2"}, {{{"a", "0101", "m"}}, {{"b", "0102", "n"}}});
    ASSERT_TRUE(OpenBook());
    const struct {
        const char* name;
        std::function<void(CAddrSheetSelectDlg&)> end;
    } endings[] = {
        {"the close box", [](CAddrSheetSelectDlg& sheet) { sheet.Close(); }},
        {"Esc", [](CAddrSheetSelectDlg& sheet) { PressKey(sheet, 0, WXK_ESCAPE); }},
        {"Enter", [](CAddrSheetSelectDlg& sheet) { PressKey(sheet, 1, WXK_RETURN); }},
        {"a double click beside every name, then the close box",
         [](CAddrSheetSelectDlg& sheet) {
             // A double click at -1 is not on any name, so the chooser stays open and the close
             // box then ends it.
             sheet.OnDblclkSheetList(-1);
             EXPECT_TRUE(sheet.IsModal());
             sheet.Close();
         }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        boxes.Clear();
        FixedChooser chooser(book);
        WhenChooserShown steps(ending.end);
        EXPECT_EQ(Import("친구", &chooser), wxID_CANCEL);
        EXPECT_TRUE(steps.Ran());
        // Every ending other than a double click on a name gives the same cancel box with an error
        // icon, and no entry post.
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"취소 되었습니다."});
        EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    }
    EXPECT_EQ(EntryPosts(), 0);
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"김철수", "이영희"}));
}

TEST_F(AddrImportTest, WithoutLoginTheImportEndsTheDialog) {
    ASSERT_TRUE(OpenBook());
    FixedChooser chooser(dir.Write("a.txt", "a,0101,m\n"));
    int code = -1;
    dlg->SetDialogRunner([&](wxDialog& d) {
        auto& add = dynamic_cast<CAddrEntryDlg&>(d);
        add.SetFileChooser(&chooser);
        // Login is off only during the import call and is restored before the runner returns.
        state.m_bLogin = false;
        add.OnFileImport();
        state.m_bLogin = true;
        code = add.GetReturnCode();
        return code;
    });
    SelectGroup("친구");
    dlg->OnCommand(32797);
    // Without login the import ends the dialog with wxID_CANCEL before any file dialog is asked.
    EXPECT_EQ(code, wxID_CANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"로그인이 되어 있지 않습니다."});
    EXPECT_TRUE(chooser.titles.empty());
    EXPECT_EQ(EntryPosts(), 0);
}

class AddrImportFailingTest : public AddrImportTest {
  protected:
    // Only the first entry post is refused, as the second import in the test below succeeds.
    AddrImportFailingTest() : AddrImportTest(WithFaults({"http500=setaddrdata.jsp:1"})) {}
};

TEST_F(AddrImportFailingTest, ARefusedPostKeepsTheDialogAndASecondImportAddsEachEntryOnce) {
    ASSERT_TRUE(OpenBook());
    FixedChooser chooser(dir.Write("a.txt", "가,0101,m\n나,0102,n\n"));
    // The same chooser answers both presses, so the second import sends the same file again.
    EXPECT_EQ(Import("친구", std::vector<FileChooser*>{&chooser, &chooser}), wxID_OK);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"에러발생! 다시 시도해 주시기 바랍니다.",
                                                    "2 개의 데이터가 입력되었습니다."}));
    // Both posts are counted, the refused one included.
    EXPECT_EQ(EntryPosts(), 2);
    EXPECT_EQ(ListColumn(1), (std::vector<std::string>{"김철수", "이영희", "가", "나"}));
    // Two entries were added to the book's entries only once, by the second import. The refused
    // post added none.
    EXPECT_EQ(dlg->Book().m_listEntries.size(), 6u);
}

}  // namespace
}  // namespace pellora::test
