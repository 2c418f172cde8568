// The LMS editor's 메시지저장 against the service simulator, and the send-list build reading it.
#include <gtest/gtest.h>
#include <json/json.h>

#include "client/send/grid_model.h"
#include "client/send/recipient_grid.h"
#include "lms_editor_fixture.h"
#include "platform/cp949.h"
#include "tests/support/sim_process.h"

namespace pellora::test {
namespace {

using LmsEditorSave = LmsEditorFixture;

std::string FieldOf(const std::string& body, const std::string& name) {
    const std::string head = "name=\"" + name + "\"\r\n\r\n";
    const std::size_t start = body.find(head);
    if (start == std::string::npos) return "<missing>";
    const std::size_t from = start + head.size();
    return body.substr(from, body.find("\r\n----XJ-MPFD-BOUNDARY", from) - from);
}

TEST_F(LmsEditorSave, ChecksThenPostsTheEscapedTextsWithAnEmptyUnfocusedTitle) {
    SimProcess sim;
    sim.applyEnvironment();
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);

    Press(editor, CLMSEditDlg::kSaveButtonId);  // logged out
    state.m_bLogin = true;
    state.m_strId = "testuser";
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
    for (const BoxRequest& box : boxes.Boxes()) {
        EXPECT_EQ(box.caption, "알림");
        EXPECT_EQ(box.window, static_cast<wxWindow*>(editor));
    }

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
    state.m_bLogin = true;
    state.m_strId = "testuser";
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Focus(editor->m_editBody);
    Type(editor->m_editBody, "body");
    Press(editor, CLMSEditDlg::kSaveButtonId);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "에러발생! 다시 시도해 주시기 바랍니다.");
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    EXPECT_EQ(editor->BodyText(), "body");
}

TEST_F(LmsEditorSave, TheSendListBuildReadsTheEditor) {
    state.m_bLogin = true;
    // Choosing LMS resets the send form: the recipients come after.
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    GridModel& m = view->m_grid->Model();
    m.SetColumnCount(2);
    m.SetRowCount(3);
    for (int r = 1; r <= 2; ++r) {
        m.SetText(r, 0, std::to_string(r));
        m.SetText(r, 1, "0101234000" + std::to_string(r));
    }
    view->m_grid->SyncLayout();
    view->m_comboReceiverCol.Refill({"prompt", "1"});
    view->m_comboReceiverCol.selection = 1;
    view->m_comboCallback.Refill({"0212345678"});
    view->m_strSendFrom = "1";
    view->m_strSendTo = "2";
    view->UpdateData(false);

    auto preview = [this] {
        wxCommandEvent event(wxEVT_BUTTON, view_id::kPreview);
        event.SetEventObject(view->FindWindow(view_id::kPreview));
        view->FindWindow(view_id::kPreview)->ProcessWindowEvent(event);
    };
    preview();  // placeholders only: nothing to send
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, " [LMS] 전송메세지를 입력해주세요.");
    EXPECT_TRUE(view->m_listSend.empty());

    Focus(editor->m_editBody);
    Type(editor->m_editBody, "본문\n둘째 줄");
    preview();  // the title was never focused: it is empty
    EXPECT_EQ(view->m_listSend.size(), 2u);
    EXPECT_EQ(state.m_strTitle, "");
    EXPECT_EQ(state.m_strBody, cp949::FromUtf8("본문\r\n둘째 줄"));
}

}  // namespace
}  // namespace pellora::test
