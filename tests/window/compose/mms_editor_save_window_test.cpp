// The MMS editor's 메시지저장 against the service simulator, and the send-list build reading its
// title, body and slots.
#include <gtest/gtest.h>
#include <json/json.h>

#include <regex>

#include "mms_editor_fixture.h"
#include "platform/cp949.h"
#include "tests/support/sim_process.h"

namespace pellora::test {
namespace {

using MmsEditorSave = MmsEditorFixture;

// Each press before the last stops at one check with an error box, so only the final press posts,
// and it sends only the two slots still filled.
TEST_F(MmsEditorSave, ChecksThenPostsTheFilledSlotsNumberedInOrder) {
    SimProcess sim;
    sim.applyEnvironment();
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    CMMSSendView* pane = editor->m_pView;
    const std::string one = folder.Write("one.jpg", JpegOf(10, 10));
    const std::string two = folder.Write("two.jpg", JpegOf(20, 20));
    const std::string three = folder.Write("three.jpg", JpegOf(30, 30));

    Press(editor, CMMSEditDlg::kSaveButtonId);  // logged out
    LogIn();
    Press(editor, CMMSEditDlg::kSaveButtonId);  // the body shows its placeholder only
    Focus(pane->m_editBody);
    Type(pane->m_editBody, "it's\n\\ok");
    Press(editor, CMMSEditDlg::kSaveButtonId);  // no picture
    OpenInto(editor, 0, one);
    OpenInto(editor, 1, two);
    OpenInto(editor, 2, three);
    // Deleting index 0 leaves slots 2 and 3 filled with slot 1 empty.
    pane->OnMenuCommand(CMMSSendView::kDelete[0]);
    Focus(editor->m_editTitle);
    Type(editor->m_editTitle, "제목");
    Press(editor, CMMSEditDlg::kSaveButtonId);

    ASSERT_EQ(BoxTexts(), (std::vector<std::string>{
                              "로그인이 되어 있지 않습니다.", "[MMS] 저장할 내용이 없습니다.",
                              "[MMS] 저장할 그림이 없습니다.", "[MMS] 메세지 저장완료!"}));
    // The three refusals carry the error icon; the completion box carries none.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(boxes.Boxes()[i].icon, BoxIcon::Error);
    EXPECT_EQ(boxes.Boxes()[3].icon, BoxIcon::None);
    ExpectBoxesOwnedBy(editor);

    // One logged request proves that the three refused saves posted nothing.
    const std::vector<Json::Value> posts = sim.logEntries("http", "request");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["target"].asString(), "/setmmsmsg.jsp");
    const std::string body = FromHex(posts[0]["body_hex"].asString());
    EXPECT_EQ(FieldOf(body, "m_id"), "testuser");
    EXPECT_EQ(FieldOf(body, "title"), cp949::FromUtf8("제목"));
    // The typed body "it's", newline, backslash, "ok" is sent with a backslash before each quote
    // and each backslash, so one quote becomes \' and one backslash becomes \\.
    EXPECT_EQ(FieldOf(body, "data"), "it\\'s\n\\\\ok");
    // Slot 1 was deleted: slot 2's file goes as img1, slot 3's as img2.
    const std::regex part1("name=\"img1\"; filename=\"testuser_[0-9]{14}_1\\.jpg\"");
    // File names are the user id, 14 digits and the part's number, so numbering follows the filled
    // slots and not the slot positions.
    const std::regex part2("name=\"img2\"; filename=\"testuser_[0-9]{14}_2\\.jpg\"");
    EXPECT_TRUE(std::regex_search(body, part1));
    EXPECT_TRUE(std::regex_search(body, part2));
    // Only two pictures remain, so no third image part exists.
    EXPECT_EQ(body.find("name=\"img3\""), std::string::npos);
    const std::size_t img1 = body.find("name=\"img1\"");
    const std::size_t img2 = body.find("name=\"img2\"");
    ASSERT_NE(img1, std::string::npos);
    ASSERT_NE(img2, std::string::npos);
    const std::string twoBytes = ReadAll(two);
    const std::string threeBytes = ReadAll(three);
    // Slot 2's bytes must sit after the img1 header and before img2, tying each file to its own
    // part.
    EXPECT_NE(body.find(twoBytes, img1), std::string::npos);
    EXPECT_LT(body.find(twoBytes, img1), img2);
    EXPECT_NE(body.find(threeBytes, img2), std::string::npos);
    // Saving leaves the editor as it was.
    EXPECT_EQ(editor->PictureSlots()[1].path, two);
    // The body's edited flag survives the save.
    EXPECT_TRUE(editor->BodyEdited());
}

TEST_F(MmsEditorSave, AFailedPostSaysSo) {
    // The simulator answers the save post with HTTP 500 and the editor reports a single error box.
    SimProcess sim(WithFaults({"http500=setmmsmsg.jsp"}));
    sim.applyEnvironment();
    LogIn();
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Focus(editor->m_pView->m_editBody);
    Type(editor->m_pView->m_editBody, "body");
    OpenInto(editor, 0, folder.Write("a.jpg", JpegOf(10, 10)));
    Press(editor, CMMSEditDlg::kSaveButtonId);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"에러발생! 다시 시도해 주시기 바랍니다."});
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
}

// With recipients in the grid, a preview refuses an MMS with no picture and builds nothing; once a
// picture is set it builds one row per recipient.
TEST_F(MmsEditorSave, TheSendListBuildReadsTheSlots) {
    state.m_bLogin = true;
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    AddTwoRecipients();

    Focus(editor->m_pView->m_editBody);
    Type(editor->m_pView->m_editBody, "본문");
    Preview();  // no picture yet
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The expected text starts with a space.
    EXPECT_EQ(boxes.Boxes()[0].text, " [MMS] 사진을 선택해주세요.");
    EXPECT_TRUE(view->m_listSend.empty());

    const std::string picture = folder.Write("p.jpg", JpegOf(64, 48));
    OpenInto(editor, 0, picture);
    Preview();
    // Two rows, one for each of the two recipients.
    EXPECT_EQ(view->m_listSend.size(), 2u);
    EXPECT_EQ(state.m_strBody, cp949::FromUtf8("본문"));
    // The first picture's path and its 64 × 48 size reach the shared state; the unused second slot
    // stays empty.
    EXPECT_EQ(state.m_strImagePath1, picture);
    EXPECT_EQ(state.m_nImageWidth1, 64);
    EXPECT_EQ(state.m_nImageHeight1, 48);
    EXPECT_EQ(state.m_strImagePath2, "");
}

}  // namespace
}  // namespace pellora::test
