// The MMS saved-message box from the real MMS editor, against the simulator: pictures
// downloaded into imgtemp, the choice into the editor's title, body and slots, paging,
// deleting, and pictures the server does not give.
#include <algorithm>

#include "mmsbox_fixture.h"

namespace pellora::test {
namespace {

using MmsMsgBox = MmsBoxFixture;

TEST_F(MmsMsgBox, ListsTheSeededMessagesWithTheirPicturesAndAPictureChoosesForTheEditor) {
    Start();
    ASSERT_NE(editor, nullptr);
    // The compose pane held three pictures before: the choice replaces all three.
    const std::string before = folder.Write("before.jpg", JpegOf(20, 10));
    for (int k = 0; k < 3; ++k) editor->m_pView->FillSlot(k, before);
    bool ended = false;
    Load([&](Dlg& dlg) {
        EXPECT_EQ(Title(dlg), "[MMS] 메세지 저장함 - 1 / 1");
        // Every picture was stored before the box showed, under its base name.
        EXPECT_EQ(ImageTemp(),
                  (std::vector<std::string>{"testuser_20240101090000_1.jpg",
                                            "testuser_20240101090000_2.jpg", "testuser_map.jpg"}));
        WaitFirstPage(dlg);
        // The last entry first: 약도 with one picture (stored from maps/), then 행사 사진.
        EXPECT_EQ(V(dlg.TitleEdit(1)), "약도");
        EXPECT_EQ(dlg.View(1)->Text().utf8_string(), "찾아오시는 길입니다.");
        EXPECT_EQ(dlg.ImagePath(1, 1), Picture("testuser_map.jpg"));
        EXPECT_EQ(dlg.ImagePath(1, 2), "");
        EXPECT_EQ(dlg.View(1)->ScrollTotal(), 476);  // one line
        EXPECT_EQ(V(dlg.TitleEdit(2)), "행사 사진");
        EXPECT_EQ(dlg.ImagePath(2, 1), Picture("testuser_20240101090000_1.jpg"));
        EXPECT_EQ(dlg.ImagePath(2, 2), Picture("testuser_20240101090000_2.jpg"));
        EXPECT_EQ(dlg.ImagePath(2, 3), "");
        EXPECT_EQ(dlg.View(2)->m_pPicture[1]->GetSize(), (PictureSize{6, 5}));
        // Slot 3 is empty: nothing to choose there.
        EXPECT_EQ(V(dlg.TitleEdit(3)), "");
        EXPECT_EQ(dlg.View(3)->Text(), "");
        DoubleClickPicture(dlg.View(3), 1);
        EXPECT_TRUE(dlg.IsModal());
        DoubleClickPicture(dlg.View(2), 2);
        ended = !dlg.IsModal();
    });
    EXPECT_TRUE(ended);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"메시지 내용이 없습니다.!"});
    EXPECT_EQ(cp949::ToUtf8(editor->TitleText()), "행사 사진");
    EXPECT_EQ(cp949::ToUtf8(editor->BodyText()), "지난 주 행사 사진입니다.");
    EXPECT_TRUE(editor->TitleEdited());
    EXPECT_TRUE(editor->BodyEdited());
    EXPECT_EQ(Slot(1).path, Picture("testuser_20240101090000_1.jpg"));
    EXPECT_EQ(Slot(1).width, 4);
    EXPECT_EQ(Slot(1).height, 3);
    EXPECT_EQ(Slot(2).path, Picture("testuser_20240101090000_2.jpg"));
    EXPECT_EQ(Slot(2).width, 6);
    EXPECT_EQ(Slot(2).height, 5);
    EXPECT_EQ(Slot(3).path, "");
    EXPECT_EQ(Slot(3).width, 0);
    EXPECT_EQ(editor->CounterText(), "24 / 2000 byte");
    EXPECT_EQ(Targets(),
              (std::vector<std::string>{
                  "/getmmsmsg.jsp?cid=testuser", "/fileSave/testuser_20240101090000_1.jpg",
                  "/fileSave/testuser_20240101090000_2.jpg", "/fileSave/maps/testuser_map.jpg"}));
}

TEST_F(MmsMsgBox, PagesDeletesAndChoosesFromATitleWithAPictureMissingOnTheServer) {
    const std::string jpeg = JpegOf(30, 20);
    SimOptions options;
    options.seed = Seed({{"1", "첫째", "하나", "x/y/c.jpg", "", ""},
                         {"2", "둘째", "", "c.jpg", "", ""},
                         {"3", "셋째", "셋\n넷\n다섯", "gone.jpg", "x/y/c.jpg", ""},
                         {"4", "넷째", "마지막", "", "", ""}},
                        {{"x/y/c.jpg", jpeg}});
    Start(options);
    ASSERT_NE(editor, nullptr);
    Load([&](Dlg& dlg) {
        EXPECT_EQ(Title(dlg), "[MMS] 메세지 저장함 - 1 / 2");
        WaitFirstPage(dlg);
        EXPECT_EQ(V(dlg.TitleEdit(1)), "넷째");
        EXPECT_EQ(V(dlg.TitleEdit(2)), "셋째");
        EXPECT_EQ(V(dlg.TitleEdit(3)), "둘째");
        // Three lines; an empty body.
        EXPECT_EQ(dlg.View(2)->ScrollTotal(), 16 * 3 + 460);
        EXPECT_EQ(dlg.View(3)->ScrollTotal(), 1004);
        // gone.jpg is not on the server: no file, the pane keeps the placeholder.
        EXPECT_EQ(dlg.ImagePath(2, 1), Picture("gone.jpg"));
        EXPECT_EQ(dlg.ImagePath(2, 2), Picture("c.jpg"));
        EXPECT_EQ(ImageTemp(), std::vector<std::string>{"c.jpg"});
        EXPECT_EQ(dlg.View(2)->m_pPicture[0]->GetSize(), (PictureSize{173, 148}));
        EXPECT_EQ(dlg.View(2)->m_pPicture[1]->GetSize(), (PictureSize{30, 20}));

        // A message without text cannot be chosen.
        test::Press(dlg, Dlg::kSelectIds[2]);
        EXPECT_TRUE(dlg.IsModal());
        // Page 2 holds the first entry alone; 다음 on the last page stays.
        test::Press(dlg, Dlg::kNextId);
        test::Press(dlg, Dlg::kNextId);
        EXPECT_EQ(Title(dlg), "[MMS] 메세지 저장함 - 2 / 2");
        EXPECT_EQ(V(dlg.TitleEdit(1)), "첫째");
        EXPECT_EQ(dlg.ImagePath(1, 1), Picture("c.jpg"));
        EXPECT_EQ(V(dlg.TitleEdit(2)), "");
        EXPECT_EQ(dlg.ImagePath(2, 1), "");
        // 삭제 in an empty slot does nothing.
        test::Press(dlg, Dlg::kDeleteIds[1]);
        // Deleting it goes back to page 1, one page fewer; its picture stays.
        test::Press(dlg, Dlg::kDeleteIds[0]);
        EXPECT_EQ(Title(dlg), "[MMS] 메세지 저장함 - 1 / 1");
        EXPECT_EQ(V(dlg.TitleEdit(1)), "넷째");
        EXPECT_EQ(ImageTemp(), std::vector<std::string>{"c.jpg"});

        // A double click on the title of slot 2 chooses it.
        wxMouseEvent click(wxEVT_LEFT_DCLICK);
        click.SetEventObject(dlg.TitleEdit(2));
        dlg.TitleEdit(2)->ProcessWindowEvent(click);
        EXPECT_FALSE(dlg.IsModal());
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"메시지 내용이 없습니다.!"});
    EXPECT_EQ(SimIdx(), (std::vector<std::string>{"2", "3", "4"}));
    EXPECT_EQ(cp949::ToUtf8(editor->TitleText()), "셋째");
    EXPECT_EQ(cp949::ToUtf8(editor->BodyText()), "셋\r\n넷\r\n다섯");
    // The missing first picture leaves slot 1 empty; the second goes in slot 2.
    EXPECT_EQ(Slot(1).path, "");
    EXPECT_EQ(Slot(1).width, 0);
    EXPECT_EQ(Slot(2).path, Picture("c.jpg"));
    EXPECT_EQ(Slot(2).width, 30);
    EXPECT_EQ(Slot(2).height, 20);
    EXPECT_EQ(Slot(3).path, "");
    const std::vector<std::string> targets = Targets();
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "/delmmsmsg.jsp?cid=testuser&idx=1"), 1);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "/fileSave/gone.jpg"), 1);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), "/fileSave/x/y/c.jpg"), 2);
}

TEST_F(MmsMsgBox, ADownloadThatCannotStartStopsTheRestUntilAPageIsAskedFor) {
    Start(WithFaults({"http_close=fileSave/testuser_20240101090000_2.jpg"}));
    ASSERT_NE(editor, nullptr);
    Load([&](Dlg& dlg) {
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"서버와의 통신 에러.!"});
        // No page and the template's caption: the panes keep their first look.
        ASSERT_TRUE(PumpUntil("no page left to show", [&] { return !dlg.PagePending(); }));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Title(dlg), "메시지 저장함 [MMS]");
        EXPECT_EQ(dlg.View(1)->Text().utf8_string(), " 내용... ");
        EXPECT_EQ(ImageTemp(), std::vector<std::string>{"testuser_20240101090000_1.jpg"});
        test::Press(dlg, Dlg::kSelectIds[0]);  // nothing shown yet
        EXPECT_TRUE(dlg.IsModal());

        test::Press(dlg, Dlg::kPrevId);
        EXPECT_EQ(Title(dlg), "[MMS] 메세지 저장함 - 1 / 1");
        EXPECT_EQ(V(dlg.TitleEdit(1)), "약도");
        EXPECT_EQ(dlg.View(2)->m_pPicture[0]->GetSize(), (PictureSize{4, 3}));
        EXPECT_EQ(dlg.View(2)->m_pPicture[1]->GetSize(), (PictureSize{173, 148}));
        // A double click on the text of pane 1 chooses 약도, whose picture never arrived.
        DoubleClick(dlg.View(1)->m_pEdit);
        EXPECT_FALSE(dlg.IsModal());
    });
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"서버와의 통신 에러.!", "메시지 내용이 없습니다.!"}));
    EXPECT_EQ(cp949::ToUtf8(editor->TitleText()), "약도");
    EXPECT_EQ(cp949::ToUtf8(editor->BodyText()), "찾아오시는 길입니다.");
    EXPECT_EQ(Slot(1).path, "");
    EXPECT_EQ(Slot(1).width, 0);
    EXPECT_EQ(Targets(), (std::vector<std::string>{"/getmmsmsg.jsp?cid=testuser",
                                                   "/fileSave/testuser_20240101090000_1.jpg",
                                                   "/fileSave/testuser_20240101090000_2.jpg"}));
}

TEST_F(MmsMsgBox, AnUnparsableListOpensEmptyWithoutDownloads) {
    Start(WithFaults({"http_bad_json=getmmsmsg.jsp"}));
    ASSERT_NE(editor, nullptr);
    // What the user wrote before stays. Written, the fields no longer change with the focus,
    // which the display may give the editor at any time.
    const std::string picture = folder.Write("before.jpg", JpegOf(20, 10));
    editor->m_pView->FillSlot(0, picture);
    Focus(editor->m_editTitle);
    Type(editor->m_editTitle, "내 제목");
    Focus(editor->m_pView->m_editBody);
    Type(editor->m_pView->m_editBody, "내 본문");
    Load([&](Dlg& dlg) {
        EXPECT_EQ(Title(dlg), "[MMS] 메세지 저장함 - 1 / 0");
        // Timer 1 shows the empty page.
        EXPECT_TRUE(
            PumpUntil("the second view empty", [&] { return dlg.View(1)->Text().empty(); }));
        dlg.Close();  // the close box
        EXPECT_FALSE(dlg.IsModal());
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"데이터 파싱 오류! 다시 시도 하세요.!"});
    EXPECT_EQ(Targets(), std::vector<std::string>{"/getmmsmsg.jsp?cid=testuser"});
    EXPECT_EQ(cp949::ToUtf8(editor->TitleText()), "내 제목");
    EXPECT_EQ(cp949::ToUtf8(editor->BodyText()), "내 본문");
    EXPECT_EQ(Slot(1).path, picture);
    EXPECT_EQ(Slot(1).width, 20);
    EXPECT_EQ(Slot(2).path, "");
}

// An editor left empty keeps its placeholders: the box about the list does not fill them in.
TEST_F(MmsMsgBox, AnUnparsableListLeavesAnEmptyEditorsPlaceholders) {
    Start(WithFaults({"http_bad_json=getmmsmsg.jsp"}));
    ASSERT_NE(editor, nullptr);
    Load([&](Dlg& dlg) {
        EXPECT_TRUE(
            PumpUntil("the second view empty", [&] { return dlg.View(1)->Text().empty(); }));
        dlg.Close();
        EXPECT_FALSE(dlg.IsModal());
    });
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"데이터 파싱 오류! 다시 시도 하세요.!"});
    EXPECT_FALSE(editor->BodyEdited());
    EXPECT_EQ(V(editor->m_editTitle), " 제목... ");
    EXPECT_EQ(Slot(1).path, "");
}

}  // namespace
}  // namespace pellora::test
