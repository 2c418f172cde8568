// The stories a user walks with the installed client, end to end: started through the updater
// against the simulator, driven with real pointer and keyboard input, and checked by what the
// simulator received. The program sends real input, so it runs alone.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "client_session.h"
#include "platform/cp949.h"
#include "tests/support/temp_folder.h"
#include "tests/support/workbook/workbook_writer.h"
#include "x_input.h"

namespace pellora::test {
namespace {

/// Main view controls (the form's ids).
constexpr int kExcelFile = 1000;
constexpr int kReceiverCol = 1024;
constexpr int kCallback = 1013;
constexpr int kSendTo = 1010;
constexpr int kTypeLms = 1055;
constexpr int kMessage = 1047;
constexpr int kBalance = 1043;
constexpr int kRejectRegister = 1035;
constexpr int kPreview = 1031;
constexpr int kSend = 1036;
constexpr int kSheetList = 1028;
constexpr int kDedupe = 1003;
/// The placeholders' boxes and column lists, "<@1@>" to "<@3@>".
constexpr int kCombineBoxes[] = {1007, 1008, 1011};
constexpr int kCombineLists[] = {1017, 1018, 1021};
/// The LMS editor and its title and body edits.
constexpr const char* kLmsEditor = ":::: LMS 문자 편집창";
constexpr int kLmsTitle = 1001;
constexpr int kLmsBody = 1002;
/// The MMS editor, its title edit and its compose pane's first picture slot and body edit.
constexpr int kTypeMms = 1057;
constexpr const char* kMmsEditor = ":::: MMS 문자 편집창";
constexpr int kMmsTitle = 1001;
constexpr int kFirstSlot = 30000;
constexpr int kMmsBody = 30003;
/// Where the body edit starts in the compose pane, below the three slots.
constexpr int kMmsBodyTop = 444;
/// How far down the pane's view a line must lie to be surely in it: the top of the third slot.
constexpr int kMmsSurelyInView = 296;
/// The picture the MMS story sends, a JPEG of 240 x 180 pixels.
constexpr const char* kPhotoFixture = PELLORA_E2E_FIXTURES "/photo.jpg";
/// The toolbar's 주소록 and the address book's group tree and entry list.
constexpr int kAddressBook = 12794;
constexpr const char* kAddressBookWindow = ":::: 주소록";
constexpr int kGroupTree = 1058;
constexpr int kEntryList = 1028;

/// The first callback number of the seeded account (the list is sorted).
constexpr const char* kFirstCallback = "01011112222";

/// Writes a workbook of one sheet "명단" whose rows are name and number, as text cells.
void WriteRecipients(const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& rows) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    ASSERT_NE(workbook, nullptr);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "명단");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r);
        worksheet_write_string(sheet, row, 0, rows[r].first.c_str(), nullptr);
        worksheet_write_string(sheet, row, 1, rows[r].second.c_str(), nullptr);
    }
    CheckXlsx(workbook_close(workbook));
}

class Story : public ClientSession {
  protected:
    /// 엑셀화일, the path typed into the file dialog, the first sheet chosen in the chooser;
    /// waits until the grid holds rows rows (the send range's end shows their count).
    void ImportWorkbook(const std::string& path, int rows) {
        const std::size_t before = trace_->WindowsShown("열기");
        ASSERT_TRUE(Click(kMainWindow, kExcelFile)) << "엑셀화일";
        ASSERT_TRUE(
            WaitFor("the open-file dialog", [&] { return trace_->WindowsShown("열기") > before; }));
        ASSERT_TRUE(ChooseFile(path));
        const std::optional<TracedWindow> chooser = WaitForWindow("사용하실 엑셀시트를 선택하세요");
        ASSERT_TRUE(chooser);
        const TracedControl* list = chooser->Find(kSheetList);
        ASSERT_NE(list, nullptr);
        // A double click on the first name.
        ASSERT_TRUE(ClickAt(list->rect.x + 30, list->rect.y + 10, 2));
        ASSERT_TRUE(WaitFor("the imported rows", [&] {
            const std::optional<TracedWindow> main = trace_->Window(kMainWindow);
            return main && main->enabled && ValueOf(kMainWindow, kSendTo) == std::to_string(rows);
        }));
    }

    /// Marks column 2 as the numbers and picks the first callback number.
    void MarkNumbersAndCallback() {
        ASSERT_TRUE(ChooseItem(kMainWindow, kReceiverCol, 2, "2 열"));
        ASSERT_TRUE(ChooseItem(kMainWindow, kCallback, 0, kFirstCallback));
    }

    /// 발송데이터 미리보기 and its summary box's OK; the summary's text.
    std::string Preview() {
        const std::size_t before = trace_->Size();
        EXPECT_TRUE(Click(kMainWindow, kPreview)) << "발송데이터 미리보기";
        return AnswerBox("총 데이터", 5100, before);
    }

    /// A double click on the empty picture slot, 파일열기 in its menu and path in the file
    /// dialog.
    void ChoosePicture(int slot, const std::string& path) {
        const std::size_t before = trace_->Size();
        const std::size_t dialogs = trace_->WindowsShown("열기");
        ASSERT_TRUE(Click(kMmsEditor, slot, 2)) << "a double click on picture slot " << slot;
        ASSERT_TRUE(AnswerMenu("파일열기", 1, before));
        ASSERT_TRUE(WaitFor("the open-file dialog",
                            [&] { return trace_->WindowsShown("열기") > dialogs; }));
        ASSERT_TRUE(ChooseFile(path));
    }

    /// Turns the wheel over the compose pane's slots until the body edit's first lines lie in
    /// the pane's view; a click there then goes to the body.
    void ScrollToMmsBody() {
        const std::optional<TracedControl> slot = ReadyControl(kMmsEditor, kFirstSlot);
        ASSERT_TRUE(slot);
        // The pane shows its top: the first slot's top is the view's.
        const int viewTop = slot->rect.y;
        const std::optional<TracedControl> start = ReadyControl(kMmsEditor, kMmsBody);
        ASSERT_TRUE(start);
        ASSERT_EQ(start->rect.y, viewTop + kMmsBodyTop) << "the pane does not show its top";
        auto bodyTop = [&] {
            const std::optional<TracedWindow> editor = trace_->Window(kMmsEditor);
            const TracedControl* body = editor ? editor->Find(kMmsBody) : nullptr;
            return body != nullptr && editor->settled ? body->rect.y : -1;
        };
        for (int notch = 0; notch < 20; ++notch) {
            const int top = bodyTop();
            if (top >= viewTop && top <= viewTop + kMmsSurelyInView) return;
            ASSERT_TRUE(WheelAt(slot->rect.x + slot->rect.width / 2, viewTop + 60, true));
            ASSERT_TRUE(WaitFor("the pane to scroll down", [&] {
                const int now = bodyTop();
                return now >= 0 && now < top;
            }));
        }
        FAIL() << "the body never came into the pane's view";
    }

    /// 전송하기, waiting for the frame's report of the server's result; its text.
    std::string Send() {
        const std::size_t before = trace_->Size();
        EXPECT_TRUE(Click(kMainWindow, kSend)) << "전송하기";
        return AnswerBox("전송이 완료되었습니다.", 5100, before);
    }
};

TEST_F(Story, LogInShowsTheBalanceAndTheNoticeCloses) {
    LogIn();
    ASSERT_TRUE(WaitFor("the balance", [&] {
        const std::optional<TracedWindow> main = trace_->Window(kMainWindow);
        const TracedControl* balance = main ? main->Find(kBalance) : nullptr;
        return balance != nullptr && balance->label == "12,000,000";
    }));
    const std::vector<Json::Value> logins = sim_->logEntries("login", "request");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["id"].asString(), "testuser");
    EXPECT_EQ(logins[0]["password_hex"].asString(), "7465737470617373");  // testpass

    // The close box, answered 아니오, leaves the client as it was: still logged in.
    const std::size_t before = trace_->Size();
    ASSERT_TRUE(RequestClose(kMainWindow));
    ASSERT_FALSE(AnswerBox("종료하시겠습니까?", 5104, before).empty()) << "아니오";
    ASSERT_TRUE(WaitForWindow(kMainWindow)) << "the main window stays";
    EXPECT_NE(trace_->Titles().back().find("아이디 : [testuser]"), std::string::npos);
    // The story then ends with the toolbar's 종료.
    closeByExitCommand_ = true;
}

TEST_F(Story, AWorkbookImportedThroughTheFileDialogIsSentAsSms) {
    LogIn();
    const std::string book = root_.File("recipients.xlsx");
    WriteRecipients(book, {{"김철수", "01020003001"},
                           {"이영희", "01020003002"},
                           {"박민수", "01020003003"},
                           {"김철수", "01020003001"},
                           {"오류", "1234"}});
    ImportWorkbook(book, 5);
    MarkNumbersAndCallback();
    ASSERT_TRUE(TypeInto(kMainWindow, kMessage, "e2e hello"));

    EXPECT_EQ(Preview(),
              "총 데이터 [5] 건\n중복제거 [1] 건\n수신거부 [0] 건\n번호형식오류 [1] 건\n"
              "전송할 데이터 [3] 건");
    EXPECT_EQ(Send(), "총 [3] 건 전송이 완료되었습니다.");
    EXPECT_EQ(SentNumbers(),
              (std::vector<std::string>{"01020003001", "01020003002", "01020003003"}));
    for (const std::string& record : SentRecords()) {
        EXPECT_NE(record.find("e2e hello"), std::string::npos);
        EXPECT_NE(record.find(kFirstCallback), std::string::npos);
    }
}

// A LibreOffice workbook: a number, a date and a formula's boolean reach each message as the
// sheet shows them, and identical rows stay separate messages when 중복제거 is off.
TEST_F(Story, ALibreOfficeWorkbookFillsThePlaceholdersWithTheTextsItShows) {
    LogIn();
    const std::string book = root_.File("recipients.ods");
    std::filesystem::copy_file(
        std::string(PELLORA_SOURCE_DIR) + "/tests/fixtures/workbooks/writers/libreoffice.ods",
        book);
    ImportWorkbook(book, 9);
    MarkNumbersAndCallback();
    // Columns 4 (정수), 7 (날짜) and 13 (고액, a formula) into "<@1@>" to "<@3@>".
    const int columns[] = {4, 7, 13};
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(Click(kMainWindow, kCombineBoxes[n])) << "<@" << n + 1 << "@>";
        ASSERT_TRUE(ChooseItem(kMainWindow, kCombineLists[n], columns[n],
                               std::to_string(columns[n]) + " 열"));
    }
    ASSERT_TRUE(Click(kMainWindow, kDedupe)) << "중복제거";
    ASSERT_TRUE(TypeInto(kMainWindow, kMessage, "<@1@>/<@2@>/<@3@>"));

    EXPECT_EQ(Preview(),
              "총 데이터 [9] 건\n중복제거 [0] 건\n수신거부 [0] 건\n번호형식오류 [3] 건\n"
              "전송할 데이터 [6] 건");
    EXPECT_EQ(Send(), "총 [6] 건 전송이 완료되었습니다.");
    EXPECT_EQ(SentNumbers(),
              (std::vector<std::string>{"010-1234-5678", "010-5555-6666", "02-987-6543",
                                        "010-7777-8888", "010-7777-8888", "010-7777-8888"}));
    const std::vector<std::string> bodies = {"12000/2027-01-15/True", "300/2026-12-31/False",
                                             "10/2000-02-29/False",   "5000/2027-05-05/",
                                             "5000/2027-05-05/",      "5000/2027-05-05/"};
    const std::vector<std::string> records = SentRecords();
    ASSERT_EQ(records.size(), bodies.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_NE(records[i].find(bodies[i]), std::string::npos)
            << "record " << i + 1 << ": " << records[i];
    }
}

TEST_F(Story, ARegisteredRejectListDropsItsNumbersFromThePreviewAndTheSend) {
    LogIn();
    const std::string list = root_.Write("reject.txt", "01020003002\r\n");
    ASSERT_TRUE(Click(kMainWindow, kRejectRegister)) << "수신거부등록";
    ASSERT_TRUE(WaitForWindow("수신거부 목록"));
    const std::size_t before = trace_->WindowsShown("열기");
    ASSERT_TRUE(Click("수신거부 목록", 1000)) << "추가";
    ASSERT_TRUE(
        WaitFor("the open-file dialog", [&] { return trace_->WindowsShown("열기") > before; }));
    ASSERT_TRUE(ChooseFile(list));
    ASSERT_TRUE(WaitFor("the list in the dialog's table", [&] {
        return ValueOf("수신거부 목록", 1028) == "적용\treject.txt\t" + list;
    }));
    // The new list is active; 적용 writes it and sums the lists up.
    const std::size_t applied = trace_->Size();
    ASSERT_TRUE(Click("수신거부 목록", 5100)) << "적용";
    EXPECT_EQ(AnswerBox("Total", 5100, applied),
              "[reject.txt] - [1] 개\n\n--------------------\n[Total] - [1] 개");
    ASSERT_TRUE(WaitForWindowGone("수신거부 목록"));

    const std::string book = root_.File("recipients.xlsx");
    WriteRecipients(
        book, {{"김철수", "01020003001"}, {"이영희", "01020003002"}, {"박민수", "01020003003"}});
    ImportWorkbook(book, 3);
    MarkNumbersAndCallback();
    ASSERT_TRUE(TypeInto(kMainWindow, kMessage, "no rejects"));
    EXPECT_EQ(Preview(),
              "총 데이터 [3] 건\n중복제거 [0] 건\n수신거부 [1] 건\n번호형식오류 [0] 건\n"
              "전송할 데이터 [2] 건");
    EXPECT_EQ(Send(), "총 [2] 건 전송이 완료되었습니다.");
    EXPECT_EQ(SentNumbers(), (std::vector<std::string>{"01020003001", "01020003003"}));
}

TEST_F(Story, AnLmsWrittenInItsEditorIsSentWithItsSubject) {
    LogIn();
    ASSERT_TRUE(Click(kMainWindow, kTypeLms)) << "LMS";
    ASSERT_TRUE(WaitForWindow(kLmsEditor));
    const std::string book = root_.File("recipients.xlsx");
    WriteRecipients(book, {{"김철수", "01020003001"}, {"이영희", "01020003002"}});
    ImportWorkbook(book, 2);
    MarkNumbersAndCallback();
    // A click on either edit takes its placeholder away.
    ASSERT_TRUE(TypeInto(kLmsEditor, kLmsTitle, "e2e subject"));
    ASSERT_TRUE(TypeInto(kLmsEditor, kLmsBody, "a long message from the e2e story"));

    EXPECT_EQ(Preview(),
              "총 데이터 [2] 건\n중복제거 [0] 건\n수신거부 [0] 건\n번호형식오류 [0] 건\n"
              "전송할 데이터 [2] 건");
    EXPECT_EQ(Send(), "총 [2] 건 전송이 완료되었습니다.");
    EXPECT_EQ(SentNumbers(), (std::vector<std::string>{"01020003001", "01020003002"}));
    for (const std::string& record : SentRecords()) {
        EXPECT_NE(record.find("e2e subject"), std::string::npos);
        EXPECT_NE(record.find("a long message from the e2e story"), std::string::npos);
    }
    const std::vector<Json::Value> checks = sim_->logEntries("send", "check");
    ASSERT_EQ(checks.size(), 1u);
}

TEST_F(Story, AnMmsWithAPictureIsUploadedOnceAndSentWithItsNameTitleAndBody) {
    LogIn();
    ASSERT_TRUE(Click(kMainWindow, kTypeMms)) << "MMS";
    ASSERT_TRUE(WaitForWindow(kMmsEditor));
    const std::string book = root_.File("recipients.xlsx");
    WriteRecipients(book, {{"김철수", "01020003001"}, {"이영희", "01020003002"}});
    ImportWorkbook(book, 2);
    MarkNumbersAndCallback();

    const std::string picture = ReadAll(kPhotoFixture);
    ASSERT_GT(picture.size(), 1000u) << kPhotoFixture;
    const std::string photo = root_.Write("photo.jpg", picture);
    ChoosePicture(kFirstSlot, photo);
    ASSERT_TRUE(TypeInto(kMmsEditor, kMmsTitle, "e2e 사진"));
    ScrollToMmsBody();
    // A click on the body takes its placeholder away; Enter makes a new line.
    const std::string body = "사진 한 장 보냅니다\nfrom the e2e story";
    ASSERT_TRUE(ClickInside(kMmsEditor, kMmsBody, 40, 12));
    ASSERT_TRUE(TypeAndWait(kMmsEditor, kMmsBody, body));

    EXPECT_EQ(Preview(),
              "총 데이터 [2] 건\n중복제거 [0] 건\n수신거부 [0] 건\n번호형식오류 [0] 건\n"
              "전송할 데이터 [2] 건");
    EXPECT_EQ(Send(), "총 [2] 건 전송이 완료되었습니다.");

    // The picture went up once, before the records, under the name the records carry.
    std::vector<Json::Value> uploads;
    for (const Json::Value& request : sim_->logEntries("http", "request")) {
        if (request["path"].asString() == "uploadmmsimage.jsp") uploads.push_back(request);
    }
    ASSERT_EQ(uploads.size(), 1u);
    const Json::Value& form = uploads[0]["form"];
    ASSERT_EQ(form.size(), 3u);
    EXPECT_EQ(form[0]["name"].asString(), "m_id");
    EXPECT_EQ(form[0]["value"].asString(), "testuser");
    EXPECT_EQ(form[1]["name"].asString(), "imgcount");
    EXPECT_EQ(form[1]["value"].asString(), "1");
    EXPECT_EQ(form[2]["name"].asString(), "imgfile1");
    const std::string name = form[2]["filename"].asString();
    EXPECT_TRUE(std::regex_match(name, std::regex("testuser_[0-9]{14}_01\\.jpg"))) << name;
    EXPECT_TRUE(FromHex(form[2]["value_hex"].asString()) == picture)
        << "the uploaded bytes differ from the file (" << form[2]["size"].asInt() << " of "
        << picture.size() << " bytes)";

    const std::vector<Json::Value> checks = sim_->logEntries("send", "check");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0]["msg_kind"].asInt(), 2);
    EXPECT_EQ(SentNumbers(), (std::vector<std::string>{"01020003001", "01020003002"}));
    // Body line breaks go as LF, every text as CP949.
    const std::string wire = cp949::FromUtf8(body);
    const std::vector<Json::Value> records = sim_->logEntries("send", "record");
    ASSERT_FALSE(records.empty());
    EXPECT_LE(uploads[0]["t"].asDouble(), records[0]["t"].asDouble())
        << "records before the upload";
    for (const Json::Value& record : records) {
        std::vector<std::string> fields;
        for (const Json::Value& hex : record["fields_hex"])
            fields.push_back(FromHex(hex.asString()));
        ASSERT_EQ(fields.size(), 22u);
        EXPECT_EQ(fields[2], kFirstCallback);
        EXPECT_EQ(fields[3], cp949::FromUtf8("e2e 사진"));
        EXPECT_EQ(fields[4], wire);
        EXPECT_EQ(fields[13], name);
        EXPECT_EQ(fields[14], "");
        EXPECT_EQ(fields[15], "");
        EXPECT_EQ(fields[16], "240");
        EXPECT_EQ(fields[17], "180");
        for (std::size_t f = 18; f < 22; ++f) EXPECT_EQ(fields[f], "") << "field " << f + 1;
    }
}

TEST_F(Story, TheAddressBookShowsTheSeededGroupsAndTheEntriesOfTheOneChosen) {
    LogIn();
    const Json::Value user = sim_->state()["users"]["testuser"];
    std::string groups = "주소록";
    for (const Json::Value& group : user["groups"]) groups += "\n" + group["grpname"].asString();
    ASSERT_TRUE(Click(kMainWindow, kAddressBook)) << "the toolbar's 주소록";
    ASSERT_TRUE(WaitFor("the seeded groups in the address book",
                        [&] { return ValueOf(kAddressBookWindow, kGroupTree) == groups; }));

    // The first group chosen with the keys: a click on the tree's first row, then Down.
    const std::optional<TracedWindow> book = WaitForWindow(kAddressBookWindow);
    ASSERT_TRUE(book);
    const TracedControl* tree = book->Find(kGroupTree);
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(ClickAt(tree->rect.x + 60, tree->rect.y + 8));
    ASSERT_TRUE(PressKey("Down"));
    const std::string first = user["groups"][0]["grpname"].asString();
    std::vector<std::string> wanted;
    for (const Json::Value& entry : user["entries"]) {
        if (entry["groupname"].asString() == first) {
            wanted.push_back(entry["name"].asString() + "\t" + entry["hpno"].asString());
        }
    }
    ASSERT_FALSE(wanted.empty());
    ASSERT_TRUE(WaitFor("the entries of " + first, [&] {
        const std::string rows = ValueOf(kAddressBookWindow, kEntryList);
        for (const std::string& entry : wanted) {
            if (rows.find(entry) == std::string::npos) return false;
        }
        return true;
    }));

    // Its close box ends it, leaving the grid as it was (nothing was chosen).
    ASSERT_TRUE(RequestClose(kAddressBookWindow));
    ASSERT_TRUE(WaitForWindowGone(kAddressBookWindow));
}

}  // namespace
}  // namespace pellora::test
