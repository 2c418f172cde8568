#include "client/shell/command_table.h"

#include <gtest/gtest.h>

#include <set>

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
        EXPECT_EQ(CommandEnabled(c.id, false), c.loggedOut) << c.id;
        EXPECT_EQ(CommandEnabled(c.id, true), c.loggedIn) << c.id;
    }
    EXPECT_FALSE(CommandEnabled(12345, true));
    EXPECT_FALSE(CommandEnabled(cmd::kLogo, true));
}

TEST(CommandTable, MenuHasFivePopupsAndElevenEntries) {
    EXPECT_EQ(kMenuPopups.size(), 5u);
    EXPECT_EQ(kCommands.size(), 11u);
    std::set<int> popupsUsed;
    for (const CommandInfo& info : kCommands) popupsUsed.insert(info.popup);
    EXPECT_EQ(popupsUsed, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(FindCommand(cmd::kAddressBook)->menuText, " 주소록");
    EXPECT_EQ(FindCommand(cmd::kReserved)->prompt, "SMS전송 예약를 조회합니다.");
    EXPECT_TRUE(FindCommand(cmd::kUserInfo)->prompt.empty());
}

TEST(CommandTable, ToolbarHasNineButtonsOfMenuCommands) {
    int buttons = 0;
    std::set<int> images;
    for (const ToolbarItem& item : kToolbarItems) {
        if (item.command == 0 || item.command == cmd::kLogo) continue;
        ++buttons;
        EXPECT_TRUE(FindCommand(item.command).has_value()) << item.command;
        images.insert(item.image);
    }
    EXPECT_EQ(buttons, 9);
    EXPECT_EQ(images, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(kToolbarItems.back().command, cmd::kLogo);
}

TEST(FrameIds, EveryNumberMapsToAUniqueToolkitIdBelowTheLimit) {
    std::set<int> ids;
    for (const WxIdPair& pair : kWxIds) {
        EXPECT_LT(pair.wxId, 32767) << pair.number;
        EXPECT_GT(pair.wxId, 0) << pair.number;
        EXPECT_TRUE(ids.insert(pair.wxId).second) << "duplicate id for " << pair.number;
        EXPECT_EQ(NumberOfWxId(WxIdOf(pair.number)), pair.number);
    }
    for (const CommandInfo& info : kCommands) EXPECT_LT(WxIdOf(info.id), 32767) << info.id;
    EXPECT_EQ(WxIdOf(cmd::kAppExit), wxID_EXIT);
    EXPECT_EQ(WxIdOf(cmd::kAppAbout), wxID_ABOUT);
    // Form ids and control ids below the limit are used as they are.
    EXPECT_EQ(WxIdOf(form::kResults), form::kResults);
    EXPECT_EQ(WxIdOf(form::kLogoControl), form::kLogoControl);
}

}  // namespace
}  // namespace pellora
