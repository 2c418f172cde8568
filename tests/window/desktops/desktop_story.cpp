#include "desktop_story.h"

#include <iostream>
#include <string>
#include <vector>

namespace pellora::test {

void DesktopStory::SetUp() {
    const std::vector<std::string> missing = MissingPrograms(GetParam());
    if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += " " + name;
        GTEST_SKIP() << DesktopName(GetParam()) << " is not tried: the machine lacks" << names;
    }
    desktop_ = std::make_unique<DesktopSession>(GetParam(), desktopFolder_);
    ASSERT_TRUE(desktop_->Started()) << desktop_->Failure();
    clientStarted_ = true;
    clientErrors_ = desktopFolder_.File("client-errors.log");
    ClientSession::SetUp();
}

void DesktopStory::TearDown() {
    if (clientStarted_) {
        ClientSession::TearDown();
        // A screen position asked for inside a window the window manager has not put on the
        // screen yet is unknown; the toolkit says so on standard error.
        const std::string errors = ReadAll(clientErrors_);
        EXPECT_EQ(errors.find("cannot work when toplevel window is not shown"), std::string::npos)
            << "a position read before its window was on the screen";
        if (HasFailure()) std::cout << "the programs' standard error:\n" << errors;
    }
    desktop_.reset();
}

bool DesktopStory::PlacedByManager(const XPlace& place) const {
    // weston's X window manager makes each frame at the root's origin, maps it there, and moves
    // it to where the compositor placed the window a moment later (later still on a loaded
    // machine); the desktop's panel along the top keeps every placed frame off the origin.
    return !CompositorPlaces() || place.frame.x != 0 || place.frame.y != 0;
}

std::string DesktopParamName(const ::testing::TestParamInfo<Desktop>& info) {
    return DesktopName(info.param);
}

}  // namespace pellora::test
