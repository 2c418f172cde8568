#include "desktop_story.h"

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
    ClientSession::SetUp();
}

void DesktopStory::TearDown() {
    if (clientStarted_) ClientSession::TearDown();
    desktop_.reset();
}

std::string DesktopParamName(const ::testing::TestParamInfo<Desktop>& info) {
    return DesktopName(info.param);
}

}  // namespace pellora::test
