/*
 * Checks the pure start-up rules. JoinCommandLine builds one line from the arguments,
 * HasUpdaterFlag looks for /u in it, and DecideStartup picks an action from that line and whether
 * another instance runs.
 */
#include "client/shell/startup_decision.h"

#include <gtest/gtest.h>

namespace pellora {
namespace {

// The flag is any lowercase /u in the line after the program name, so x/u and /ux count while /U,
// -u and a split / u do not.
TEST(StartupDecision, UpdaterFlagIsACaseSensitiveSubstringOfTheJoinedLine) {
    struct Case {
        std::vector<const char*> args;
        bool flag;
    };
    const Case cases[] = {
        {{"pellora"}, false},
        {{"pellora", "/u"}, true},
        {{"pellora", "/U"}, false},
        {{"pellora", "/ux"}, true},
        {{"pellora", "x/u"}, true},
        {{"pellora", "-u"}, false},
        {{"pellora", "/", "u"}, false},  // joined: "/ u"
        {{"pellora", "a", "/u", "b"}, true},
        {{"/u"}, false},  // the program name does not count
    };
    for (const Case& c : cases) {
        const std::string line = JoinCommandLine(static_cast<int>(c.args.size()), c.args.data());
        SCOPED_TRACE("line '" + line + "'");
        EXPECT_EQ(HasUpdaterFlag(line), c.flag);
    }
}

TEST(StartupDecision, JoinsArgumentsWithSingleBlanks) {
    const char* args[] = {"pellora", "a", "b c", "/u"};
    // The program name is dropped, and an argument with a blank inside is joined without quotes.
    EXPECT_EQ(JoinCommandLine(4, args), "a b c /u");
}

// A running instance gives AlreadyRunning even with /u; otherwise /u gives Run and anything else
// gives HandOff.
TEST(StartupDecision, AnotherInstanceWinsOverEverything) {
    EXPECT_EQ(DecideStartup(true, "/u"), StartupAction::AlreadyRunning);
    EXPECT_EQ(DecideStartup(true, ""), StartupAction::AlreadyRunning);
    EXPECT_EQ(DecideStartup(false, ""), StartupAction::HandOff);
    EXPECT_EQ(DecideStartup(false, "/U"), StartupAction::HandOff);
    EXPECT_EQ(DecideStartup(false, "/u"), StartupAction::Run);
}

}  // namespace
}  // namespace pellora
