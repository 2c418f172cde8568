// The SMS saved-message box from the main view, against the simulator.
#include <wx/frame.h>

#include "client/compose/sms_msg_box_dlg.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "msgbox_fixture.h"
#include "platform/cp949.h"
#include "tests/support/wx/real_seams.h"

namespace pellora::test {
namespace {

using Dlg = CSMSMsgBoxDlg;

// The base supplies the simulator, the recorded message boxes, the seeding options and the fault
// and request helpers used below.
class SmsMsgBox : public MsgBoxFixture {
  protected:
    // SetUp is left empty so the simulator starts only in Open, after a test has had the chance to
    // set options.seed.
    void SetUp() override {}
    void Open() {
        StartSim();
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxDefaultPosition, wxSize(850, 750));
        MainViewServices services;
        services.smsMessageBox = MakeSmsMsgBoxRunner();
        // The view gets the real SMS message-box runner, so pressing load opens the real dialog.
        view = new CPellora2View(frame, state, boxes, WithRealSeams(services));
        frame->Show();
        ASSERT_TRUE(WaitShown(frame));
    }
    void TearDown() override {
        EXPECT_TRUE(DestroyAndWait(frame));
        MsgBoxFixture::TearDown();
    }
    /// Presses the view's 저장된 메세지 불러오기 and runs steps in the box; whether the view
    /// got a message (its focus went to the SMS text).
    void Load(const std::function<void(Dlg&)>& steps) {
        RunBox<Dlg>(
            [this] {
                // The lambda triggers the view's load button; RunBox then runs the steps on the
                // dialog that it opens.
                view->OnLoadMessage();
                return true;
            },
            steps);
    }
    // The view holds its text in CP949, so it is converted to UTF-8 before comparison.
    std::string SmsText() { return cp949::ToUtf8(view->MessageText()); }
    static std::vector<std::string> Slots(Dlg& dlg) {
        std::vector<std::string> out;
        // The slots are numbered 1 to 6, one page's worth.
        for (int n = 1; n <= 6; ++n) out.push_back(Value(dlg.Slot(n)));
        return out;
    }

    wxFrame* frame = nullptr;
    CPellora2View* view = nullptr;
};

TEST_F(SmsMsgBox, ShowsTheListNewestFirstAndADoubleClickChoosesTheSlot) {
    Open();
    // A distinct starting text shows whether choosing a slot really replaces it.
    view->m_editMessage->ChangeValue("old");
    bool chosen = false;
    Load([&](Dlg& dlg) {
        EXPECT_EQ(Title(dlg), "메세지 저장함 - 1 / 1");
        // Filled by timer 1, not at once (on a busy machine the timer may be over already, and
        // a paint since then arms it again for the next fill).
        if (!dlg.Box().PageShown()) {
            EXPECT_EQ(Value(dlg.Slot(1)), "");
        }
        WaitFirstPage(dlg.Slot(1));
        EXPECT_EQ(Slots(dlg),
                  (std::vector<std::string>{"[알림] 결제가 완료되었습니다.\n감사합니다.",
                                            "주문하신 상품이 발송되었습니다.",
                                            "안녕하세요. 오늘 회의는 3시입니다.", "", "", ""}));
        // Enter and Esc do not close the box; typing does not change a slot.
        wxKeyEvent esc(wxEVT_CHAR_HOOK);
        esc.m_keyCode = WXK_ESCAPE;
        dlg.ProcessWindowEvent(esc);
        wxKeyEvent enter(wxEVT_CHAR_HOOK);
        enter.m_keyCode = WXK_RETURN;
        dlg.ProcessWindowEvent(enter);
        EXPECT_TRUE(dlg.IsModal());
        // Double-clicking an empty slot shows the no-content box, and the dialog stays open.
        DoubleClick(dlg.Slot(6));  // an empty slot
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"메시지 내용이 없습니다.!"});
        EXPECT_TRUE(dlg.IsModal());
        DoubleClick(dlg.Slot(1));
        chosen = !dlg.IsModal();
    });
    EXPECT_TRUE(chosen);
    // The chosen message's line break arrives as \r\n in the SMS text.
    EXPECT_EQ(SmsText(), "[알림] 결제가 완료되었습니다.\r\n감사합니다.");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "알림");
    EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
    // The one box is the empty-slot warning, owned by the dialog; choosing a slot sends no
    // request, as the single fetch target shows.
    EXPECT_EQ(boxes.Boxes()[0].owner, "dialog");
    EXPECT_EQ(Targets(), std::vector<std::string>{"/getsmsmsg.jsp?cid=testuser"});
}

TEST_F(SmsMsgBox, DeleteAgainstTheServerThenCloseLeavesTheSmsText) {
    Open();
    view->m_editMessage->ChangeValue("keep me");
    Load([&](Dlg& dlg) {
        WaitFirstPage(dlg.Slot(1));
        Press(dlg, Dlg::kDeleteIds[5]);  // slot 6 is empty: nothing is sent, no box
        // Slot 1 holds the newest item, idx 3, so its delete request names idx=3 and the remaining
        // items move up one slot.
        Press(dlg, Dlg::kDeleteIds[0]);
        EXPECT_EQ(Value(dlg.Slot(1)), "주문하신 상품이 발송되었습니다.");
        EXPECT_EQ(Value(dlg.Slot(3)), "");
        EXPECT_EQ(Title(dlg), "메세지 저장함 - 1 / 1");
        Press(dlg, Dlg::kSelectIds[2]);  // slot 3 is empty now
        EXPECT_TRUE(dlg.IsModal());
        Press(dlg, wxID_CANCEL);
        EXPECT_FALSE(dlg.IsModal());
    });
    EXPECT_EQ(SmsText(), "keep me");
    // Only the empty-slot select shows a box; the delete of empty slot 6 shows none.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"메시지 내용이 없습니다.!"});
    EXPECT_EQ(Targets(), (std::vector<std::string>{"/getsmsmsg.jsp?cid=testuser",
                                                   "/delsmsmsg.jsp?cid=testuser&idx=3"}));
    // The server side really lost idx 3, not just the list on screen.
    EXPECT_EQ(SimIdx("sms"), (std::vector<std::string>{"1", "2"}));
}

TEST_F(SmsMsgBox, SevenOnTwoPagesAndAChosenLongTextIsCutAsTyping) {
    Json::Value list(Json::arrayValue);
    for (int i = 1; i <= 7; ++i) {
        Json::Value m;
        m["idx"] = std::to_string(i);
        // Item 1 is the oldest and has 130 characters; newest first at six per page, it lands
        // alone on page 2.
        m["msg"] = i == 1 ? std::string(130, 'a') : "m" + std::to_string(i);
        list.append(m);
    }
    options.seed = SeedWith("sms", list);
    Open();
    Load([&](Dlg& dlg) {
        EXPECT_EQ(Title(dlg), "메세지 저장함 - 1 / 2");
        WaitFirstPage(dlg.Slot(1));
        EXPECT_EQ(Slots(dlg), (std::vector<std::string>{"m7", "m6", "m5", "m4", "m3", "m2"}));
        Press(dlg, Dlg::kNextId);
        EXPECT_EQ(Title(dlg), "메세지 저장함 - 2 / 2");
        // The slot's field holds 127 characters, and the SMS text then takes only 90, as if they
        // had been typed.
        EXPECT_EQ(Value(dlg.Slot(1)), std::string(127, 'a'));  // cut to its field
        EXPECT_EQ(Value(dlg.Slot(2)), "");
        Press(dlg, Dlg::kSelectIds[0]);
    });
    // The cut to 90 is checked only after pending events have run.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(SmsText(), std::string(90, 'a'));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SmsMsgBox, FailuresShowTheirBoxesAndAnEmptyBox) {
    struct Case {
        const char* fault;
        const char* text;
    };
    for (const Case& c :
         {Case{"http_bad_json=getsmsmsg.jsp", "데이터 파싱 오류! 다시 시도 하세요.!"},
          Case{"http500=getsmsmsg.jsp", "서버와의 통신이 원활하지 않습니다."}}) {
        // The simulator is started once and kept for the following cases, the deletion fault
        // included.
        if (!sim) Open();
        Fault(c.fault);
        boxes.Clear();
        Load([&](Dlg& dlg) {
            // A failed fetch leaves zero pages, so the title reads 1 / 0 and Next stays on that
            // page.
            EXPECT_EQ(Title(dlg), "메세지 저장함 - 1 / 0") << c.fault;
            // The slots stay empty here, so the wait is on the pending page rather than on slot 1
            // being filled.
            ASSERT_TRUE(PumpUntil("the first page shown", [&] { return !dlg.PagePending(); }));
            EXPECT_EQ(Slots(dlg), std::vector<std::string>(6, "")) << c.fault;
            Press(dlg, Dlg::kNextId);
            EXPECT_EQ(Title(dlg), "메세지 저장함 - 1 / 0") << c.fault;
            Press(dlg, wxID_CANCEL);
        });
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.fault;
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
        EXPECT_EQ(boxes.Boxes()[0].icon, BoxIcon::Error);
        // Faults are cleared after each case so the next case, and the deletion check, start
        // clean.
        sim->control("fault?clear=all");
    }

    // A deletion page that cannot be read keeps the item.
    boxes.Clear();
    Fault("http500=delsmsmsg.jsp");
    Load([&](Dlg& dlg) {
        WaitFirstPage(dlg.Slot(1));
        Press(dlg, Dlg::kDeleteIds[0]);
        EXPECT_EQ(Value(dlg.Slot(1)), "[알림] 결제가 완료되었습니다.\n감사합니다.");
        Press(dlg, wxID_CANCEL);
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"서버와의 통신이 원활하지 않습니다."});
    // The server still has all three items, and the one box is the communication error.
    EXPECT_EQ(SimIdx("sms").size(), 3u);
}

}  // namespace
}  // namespace pellora::test
