#pragma once
// A story of the installed client on one desktop: the desktop started for the test (skipped,
// saying so, when the machine lacks its programs), then the client on it.

#include <gtest/gtest.h>

#include <memory>

#include "client_session.h"
#include "desktop_session.h"
#include "tests/support/scoped_env.h"

namespace pellora::test {

class DesktopStory : public ClientSession, public ::testing::WithParamInterface<Desktop> {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Under a compositor, a window is placed once its frame has left the root's origin.
    bool PlacedByManager(const XPlace& place) const override;
    /// A window manager runs, or may: clicks go where the server has the window.
    bool ClicksWhereTheServerHasIt() const override { return true; }

    /// The compositor places every top-level window itself.
    bool CompositorPlaces() const { return GetParam() == Desktop::Weston; }

    /// Input goes to the display that takes it for the windows' display.
    ScopedEnv InputDisplay() const { return ScopedEnv("DISPLAY", desktop_->InputDisplay()); }

    TempFolder desktopFolder_{"pellora-desktop"};
    std::unique_ptr<DesktopSession> desktop_;

  private:
    bool clientStarted_ = false;
};

/// The name of a story's desktop in test names.
std::string DesktopParamName(const ::testing::TestParamInfo<Desktop>& info);

}  // namespace pellora::test
