/*
 * Checks the shell's static command tables against the expected menu and toolbar. One table of
 * cases gives, for each command, its enabled state while logged out and logged in, and unknown ids
 * and the logo id stay disabled. The menu test walks kCommands in order, checks each entry's
 * popup, text, prompt and tip, and finds each entry again by id. The toolbar test fixes the
 * left-to-right items and their images. The last test checks that command numbers map to distinct
 * positive wxWidgets ids below 32767 and back, with stock ids for exit and about.
 */
#include "client/shell/command_table.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "client/shell/frame_ids.h"

namespace pellora {
namespace {

TEST(CommandTable, EnablingFollowsTheLoginState) {
    struct Case {
        int id;
        bool loggedOut;
        bool loggedIn;
    };
    const Case cases[] = {
        {cmd::kLogin, true, false},    {cmd::kLogout, false, true},
        {cmd::kSendSms, false, true},  {cmd::kResults, false, true},
        {cmd::kReserved, false, true}, {cmd::kAddressBook, false, true},
        {cmd::kCharge, false, true},   {cmd::kNotice, true, true},
        {cmd::kUserInfo, false, true}, {cmd::kAppAbout, true, true},
        {cmd::kAppExit, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both login states are checked for every command in the table.
        EXPECT_EQ(CommandEnabled(c.id, false), c.loggedOut);
        EXPECT_EQ(CommandEnabled(c.id, true), c.loggedIn);
    }
    // An id missing from the table is disabled even when logged in.
    EXPECT_FALSE(CommandEnabled(12345, true));
    EXPECT_FALSE(CommandEnabled(cmd::kLogo, true));
}

TEST(CommandTable, MenuHoldsTheCommandsWithTheirTextsInOrder) {
    // The menu as the user sees it: pop-up, entry, status-bar prompt and tool tip, in order.
    struct Entry {
        int id;
        const char* popup;
        const char* text;
        const char* prompt;
        const char* tip;
    };
    const Entry expected[] = {
        {32783, "로그인/아웃", "로그인", "로그인합니다.", "로그인"},
        {32784, "로그인/아웃", "로그아웃", "로그아웃합니다.", "로그아웃"},
        {32772, "전송/조회", "문자전송", "SMS를 전송합니다.", "SMS전송"},
        {32774, "전송/조회", "결과조회", "SMS 전송결과를 조회합니다.", "결과조회"},
        {32776, "전송/조회", "예약조회", "SMS전송 예약를 조회합니다.", "예약조회"},
        {32794, "전송/조회", " 주소록", "주소록을 로딩합니다.", "주소록"},
        {32778, "충전", "사이버머니충전", "사이버머니를 충전합니다.", "충전하기"},
        {32780, "보기", "공지사항", "공지사항을 출력합니다.", "공지사항"},
        {32791, "보기", "회원정보수정", "", ""},
        {57664, "보기", "도움말", "프로그램 정보와 버전 정보, 저작권 정보를 표시합니다", "정보"},
        {57665, "종료", "종료", "응용 프로그램을 종료하기 위해 문서를 저장할 것인지 묻습니다",
         "종료"},
    };
    ASSERT_EQ(kCommands.size(), std::size(expected));
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        const Entry& e = expected[i];
        const CommandInfo& info = kCommands[i];
        SCOPED_TRACE(e.text);
        EXPECT_EQ(info.id, e.id);
        // The popup index is bounds-checked before it is used to index kMenuPopups.
        ASSERT_LT(static_cast<std::size_t>(info.popup), kMenuPopups.size());
        EXPECT_EQ(kMenuPopups[info.popup], e.popup);
        EXPECT_EQ(info.menuText, e.text);
        EXPECT_EQ(info.prompt, e.prompt);
        EXPECT_EQ(info.tip, e.tip);
        // FindCommand must return the same entry as the table position, with the same menu text.
        ASSERT_TRUE(FindCommand(e.id).has_value());
        EXPECT_EQ(FindCommand(e.id)->menuText, e.text);
    }
    EXPECT_EQ(std::vector<std::string_view>(kMenuPopups.begin(), kMenuPopups.end()),
              (std::vector<std::string_view>{"로그인/아웃", "전송/조회", "충전", "보기", "종료"}));
}

TEST(CommandTable, ToolbarItemsLeftToRight) {
    // Command and image of every item; 0 and -1 for a separator; the logo holder last.
    const std::pair<int, int> expected[] = {
        {32783, 0}, {32784, 1}, {0, -1}, {32772, 2}, {32774, 3}, {32776, 4},
        {32794, 5}, {32778, 6}, {0, -1}, {32780, 7}, {57665, 8}, {32792, -1},
    };
    ASSERT_EQ(kToolbarItems.size(), std::size(expected));
    for (std::size_t i = 0; i < kToolbarItems.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kToolbarItems[i].command, expected[i].first);
        EXPECT_EQ(kToolbarItems[i].image, expected[i].second);
    }
}

TEST(FrameIds, EveryNumberMapsToAUniqueToolkitIdBelowTheLimit) {
    std::set<int> ids;
    for (const WxIdPair& pair : kWxIds) {
        SCOPED_TRACE(pair.number);
        // 32767 is the upper limit the toolkit ids must stay below.
        EXPECT_LT(pair.wxId, 32767);
        EXPECT_GT(pair.wxId, 0);
        // insert returns false on a second id, so any two numbers sharing a toolkit id fail here.
        EXPECT_TRUE(ids.insert(pair.wxId).second) << "duplicate id for ";
        // Mapping a number to its toolkit id and back must give the number again.
        EXPECT_EQ(NumberOfWxId(WxIdOf(pair.number)), pair.number);
    }
    // Checks every menu command, including any not listed in kWxIds.
    for (const CommandInfo& info : kCommands) EXPECT_LT(WxIdOf(info.id), 32767) << info.id;
    // Exit and about map to the toolkit's stock ids rather than their own numbers.
    EXPECT_EQ(WxIdOf(cmd::kAppExit), wxID_EXIT);
    EXPECT_EQ(WxIdOf(cmd::kAppAbout), wxID_ABOUT);
    // Form ids and control ids below the limit are used as they are.
    EXPECT_EQ(WxIdOf(form::kResults), form::kResults);
    EXPECT_EQ(WxIdOf(form::kLogoControl), form::kLogoControl);
}

}  // namespace
}  // namespace pellora
