// The LMS saved-message box from the real LMS editor, against the simulator.
#include <sstream>
#include <thread>

#include "client/compose/lms_msg_box_dlg.h"
#include "msgbox_fixture.h"
#include "platform/cp949.h"
#include "tests/window/compose/lms_editor_fixture.h"

namespace pellora::test {
namespace {

using Dlg = CLMSMsgBoxDlg;

// Fixture that opens the LMS editor against a running simulator; the simulator is built and its
// environment applied before the base SetUp, so the view and the editor are created only after it
// is in place.
class LmsMsgBox : public LmsEditorFixture {
  protected:
    void SetUp() override {
        sim = std::make_unique<SimProcess>(SimOptions{});
        sim->applyEnvironment();
        LmsEditorFixture::SetUp();
        state.m_strId = "testuser";
        state.m_bLogin = true;
        // The runner is given the same recording boxes that BoxTexts reads, so boxes shown by the
        // saved-message box land in the same list as the editor's.
        savedBox = MakeLmsMsgBoxRunner(boxes);
        editor = OpenEditor();
    }
    /// Presses the editor's 저장된 메시지 불러오기 and runs steps in the box.
    void Load(const std::function<void(Dlg&)>& steps) {
        // An ASSERT in a void helper returns only from Load, so neither the button press nor the
        // steps run when the editor did not open.
        ASSERT_NE(editor, nullptr);
        // The first callable opens the box by pressing the editor's load button; steps then drive
        // the box.
        RunBox<Dlg>(
            [this] {
                Press(editor, CLMSEditDlg::kLoadButtonId);
                return true;
            },
            steps);
    }
    // Request targets the simulator logged, compared as whole ordered lists by the tests.
    std::vector<std::string> Targets() { return RequestTargets(*sim); }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> out;
        for (const BoxRequest& b : boxes.Boxes()) out.push_back(b.text);
        return out;
    }
    static std::string V(wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }

    std::unique_ptr<SimProcess> sim;
    CLMSEditDlg* editor = nullptr;
};

// The empty slot 3 only shows a box and leaves the dialog modal, while slot 2 ends it and hands
// its title and body to the editor.
TEST_F(LmsMsgBox, ADoubleClickOnABodyChoosesItsSlotForTheEditor) {
    const std::string titleBefore = V(editor->m_editTitle);
    bool ended = false;
    Load([&](Dlg& dlg) {
        // Page 1 of 1.
        EXPECT_EQ(dlg.GetLabel().utf8_string(), "[LMS] 메세지 저장함 - 1 / 1");
        // The fields are read only after the first page has been filled.
        test::WaitFirstPage(dlg.BodyEdit(1));
        EXPECT_EQ(V(dlg.TitleEdit(1)), "신년 인사");
        EXPECT_EQ(V(dlg.BodyEdit(1)), "새해 복 많이 받으세요.\n올해도 잘 부탁드립니다.");
        EXPECT_EQ(V(dlg.TitleEdit(2)), "정기 점검 안내");
        EXPECT_EQ(V(dlg.TitleEdit(3)), "");
        EXPECT_EQ(V(dlg.BodyEdit(3)), "");
        test::DoubleClick(dlg.BodyEdit(3));  // empty slot 3
        EXPECT_TRUE(dlg.IsModal());
        test::DoubleClick(dlg.BodyEdit(2));
        // Read inside the steps, while dlg is still reachable, and checked after Load returns.
        ended = !dlg.IsModal();
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"메시지 내용이 없습니다.!"});
    // Confirms the editor's title came from the box and was not already there.
    EXPECT_NE(titleBefore, "정기 점검 안내");
    EXPECT_EQ(cp949::ToUtf8(editor->TitleText()), "정기 점검 안내");
    // The box shows LF line breaks, while the editor's CP949 body holds CR LF.
    EXPECT_EQ(cp949::ToUtf8(editor->BodyText()),
              "안녕하세요.\r\n다음 주 월요일 새벽 2시부터 4시까지 정기 점검이 있습니다.\r\n이용에 "
              "참고 바랍니다.");
    EXPECT_TRUE(editor->TitleEdited());
    EXPECT_TRUE(editor->BodyEdited());
    // Only the list fetch is requested: choosing a message sends nothing.
    EXPECT_EQ(Targets(), std::vector<std::string>{"/getlmsmsg.jsp?cid=testuser"});
}

TEST_F(LmsMsgBox, DeleteThenTheCloseBoxLeavesTheEditor) {
    const std::string title = V(editor->m_editTitle);
    const std::string body = V(editor->m_editBody);
    Load([&](Dlg& dlg) {
        test::WaitFirstPage(dlg.BodyEdit(1));
        test::Press(dlg, Dlg::kDeleteIds[0]);
        EXPECT_EQ(V(dlg.TitleEdit(1)), "정기 점검 안내");
        EXPECT_EQ(V(dlg.TitleEdit(2)), "");
        EXPECT_EQ(dlg.GetLabel().utf8_string(), "[LMS] 메세지 저장함 - 1 / 1");
        dlg.Close();  // the close box
        EXPECT_FALSE(dlg.IsModal());
    });
    // Closing the box without choosing leaves the editor's text and its edited flags as they were.
    EXPECT_EQ(V(editor->m_editTitle), title);
    EXPECT_EQ(V(editor->m_editBody), body);
    EXPECT_FALSE(editor->TitleEdited());
    EXPECT_FALSE(editor->BodyEdited());
    EXPECT_TRUE(boxes.Boxes().empty());
    // The delete request names the user and the deleted entry's idx, after the list fetch.
    EXPECT_EQ(Targets(), (std::vector<std::string>{"/getlmsmsg.jsp?cid=testuser",
                                                   "/dellmsmsg.jsp?cid=testuser&idx=12"}));
}

TEST_F(LmsMsgBox, AnUnparsableListOpensEmpty) {
    // The simulator answers the list request with a body that cannot be parsed; the label then
    // shows page 1 of 0.
    sim->control("fault?set=http_bad_json=getlmsmsg.jsp");
    Load([&](Dlg& dlg) {
        EXPECT_EQ(dlg.GetLabel().utf8_string(), "[LMS] 메세지 저장함 - 1 / 0");
        ASSERT_TRUE(PumpUntil("the first page shown", [&] { return !dlg.PagePending(); }));
        // Choosing the empty first slot gives the no-content box; 취소 then closes the box.
        test::Press(dlg, Dlg::kSelectIds[0]);
        test::Press(dlg, wxID_CANCEL);
    });
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"데이터 파싱 오류! 다시 시도 하세요.!",
                                                    "메시지 내용이 없습니다.!"}));
    EXPECT_FALSE(editor->BodyEdited());
}

}  // namespace
}  // namespace pellora::test
