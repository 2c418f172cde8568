/*
 * Checks RunStartupChecks, which runs the network step and then the component step of a
 * StartupSteps and stops at the first one that fails. A failure shows one warning box with an OK
 * button and that step's text, and the call returns false. When both steps pass, no box is shown
 * and it returns true.
 */
#include "updater/startup_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/recording_message_box_service.h"

namespace pellora::updater {
namespace {

TEST(StartupChecksTest, TheFirstFailingStepShowsItsBoxAndStopsTheStart) {
    struct Case {
        bool network;
        bool components;
        const char* box;  // nullptr: no box, the start goes on
        int componentCalls;
    };
    const char* const socketsFailed = "Windows 소켓을 초기화하지 못했습니다.";
    const char* const componentsFailed =
        "OLE를 초기화할 수 없습니다. OLE 라이브러리 버전이 올바른지 확인하십시오.";
    const Case cases[] = {
        {true, true, nullptr, 1},
        {false, true, socketsFailed, 0},  // the later step is not tried
        {false, false, socketsFailed, 0},
        {true, false, componentsFailed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network ? "network" : "no network") +
                     (c.components ? ", components" : ", no components"));
        RecordingMessageBoxService boxes;
        int componentCalls = 0;
        StartupSteps steps;
        steps.startNetwork = [&] { return c.network; };
        steps.startComponents = [&] {
            ++componentCalls;
            return c.components;
        };
        // True exactly when no box is expected.
        EXPECT_EQ(RunStartupChecks(steps, boxes), c.box == nullptr);
        EXPECT_EQ(componentCalls, c.componentCalls);
        if (c.box == nullptr) {
            EXPECT_TRUE(boxes.Boxes().empty());
            continue;
        }
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        const BoxRequest& box = boxes.Boxes()[0];
        EXPECT_EQ(box.text, c.box);
        EXPECT_EQ(box.caption, "PelloraUpdater");
        EXPECT_EQ(box.icon, BoxIcon::Warning);
        EXPECT_EQ(box.buttons, BoxButtons::Ok);
    }
}

TEST(StartupChecksTest, TheRealLibrariesStart) {
    RecordingMessageBoxService boxes;
    // DefaultStartupSteps must pass on the machine running the tests, with no box shown.
    EXPECT_TRUE(RunStartupChecks(DefaultStartupSteps(), boxes));
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace pellora::updater
