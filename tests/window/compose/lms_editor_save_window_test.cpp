// The LMS editor's 메시지저장 against the service simulator, and the send-list build reading it.
#include <gtest/gtest.h>
#include <json/json.h>

#include "lms_editor_fixture.h"
#include "platform/cp949.h"
#include "tests/support/sim_process.h"

namespace pellora::test {
namespace {

using LmsEditorSave = LmsEditorFixture;

TEST_F(LmsEditorSave, ChecksThenPostsTheEscapedTextsWithAnEmptyUnfocusedTitle) {
    SimProcess sim;
    sim.applyEnvironment();
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);

    Press(editor, CLMSEditDlg::kSaveButtonId);  // logged out
    LogIn();
    Press(editor, CLMSEditDlg::kSaveButtonId);  // the body shows its placeholder only
    Focus(editor->m_editBody);
    Type(editor->m_editBody, "it's\n\\ok");
    Press(editor, CLMSEditDlg::kSaveButtonId);

    ASSERT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_EQ(boxes.Boxes()[0].text, "로그인이 되어 있지 않습니다.");
    EXPECT_EQ(boxes.Boxes()[1].text, "[LMS] 저장할 내용이 없습니다.");
    EXPECT_EQ(boxes.Boxes()[1].icon, BoxIcon::Error);
    EXPECT_EQ(boxes.Boxes()[2].text, "[LMS] 메세지 저장완료!");
    EXPECT_EQ(boxes.Boxes()[2].icon, BoxIcon::None);
    ExpectBoxesOwnedBy(editor);

    const std::vector<Json::Value> posts = sim.logEntries("http", "request");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["target"].asString(), "/setlmsmsg.jsp");
    const std::string body = FromHex(posts[0]["body_hex"].asString());
    EXPECT_EQ(FieldOf(body, "m_id"), "testuser");
    EXPECT_EQ(FieldOf(body, "title"), "");
    EXPECT_EQ(FieldOf(body, "data"), "it\\'s\n\\\\ok");
    EXPECT_LT(body.find("name=\"m_id\""), body.find("name=\"title\""));
    EXPECT_LT(body.find("name=\"title\""), body.find("name=\"data\""));
    // Saving leaves the editor as it was.
    EXPECT_EQ(editor->BodyText(), "it's\r\n\\ok");
    EXPECT_FALSE(editor->TitleEdited());
}

TEST_F(LmsEditorSave, AFailedPostSaysSo) {
    SimProcess sim(WithFaults({"http500=setlmsmsg.jsp"}));
    sim.applyEnvironment();
    LogIn();
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Focus(editor->m_editBody);
    Type(editor->m_editBody, "body");
    Press(editor, CLMSEditDlg::kSaveButtonId);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"에러발생! 다시 시도해 주시기 바랍니다."});
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(editor->BodyText(), "body");
}

TEST_F(LmsEditorSave, TheSendListBuildReadsTheEditor) {
    state.m_bLogin = true;
    // Choosing LMS resets the send form: the recipients come after.
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    AddTwoRecipients();

    Preview();  // placeholders only: nothing to send
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, " [LMS] 전송메세지를 입력해주세요.");
    EXPECT_TRUE(view->m_listSend.empty());

    Focus(editor->m_editBody);
    Type(editor->m_editBody, "본문\n둘째 줄");
    Preview();  // the title was never focused: it is empty
    EXPECT_EQ(view->m_listSend.size(), 2u);
    EXPECT_EQ(state.m_strTitle, "");
    EXPECT_EQ(state.m_strBody, cp949::FromUtf8("본문\r\n둘째 줄"));
}

}  // namespace
}  // namespace pellora::test
