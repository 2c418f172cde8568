// The web page under a dialog: once the dialog closes, the page shows again where it lay. On an
// X server that keeps no copy of covered windows (no compositor), the uncovered part of the page
// has to be drawn again; the story reads the heading's pixels from the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "client_session.h"
#include "desktop_story.h"
#include "tests/support/x_screen_pixels.h"

namespace pellora::test {
namespace {

constexpr int kResultsButton = 12774;
constexpr int kAddressBookButton = 12794;
constexpr int kViewPane = 19648;
constexpr int kWebView = 1005;
constexpr const char* kAddressBook = ":::: 주소록";
constexpr int kCloseButton = 5101;
// The screen of every desktop's X server.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// Rows from the page's top that hold its heading.
constexpr int kHeadingRows = 64;

/// How many pixels are dark (the heading's text on the white page).
std::size_t DarkPixels(const std::vector<unsigned char>& pixels) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        if (pixels[i] < 80 && pixels[i + 1] < 80 && pixels[i + 2] < 80) ++count;
    }
    return count;
}

class WebRepaint : public DesktopStory {
  protected:
    /// The heading's rows of the web view, on the screen, once the view fills the main
    /// window's pane (the main view has a control of the same id).
    std::optional<ScreenRect> HeadingArea() {
        std::optional<ScreenRect> page;
        const bool shown = WaitFor("the web view in the main window's pane", [&] {
            const std::optional<TracedWindow> frame = trace_->Window(kMainWindow);
            if (!frame || !frame->shown || !frame->settled) return false;
            const TracedControl* pane = frame->Find(kViewPane);
            const TracedControl* view = frame->Find(kWebView);
            if (pane == nullptr || view == nullptr) return false;
            const ScreenRect& a = pane->rect;
            const ScreenRect& b = view->rect;
            if (a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height)
                return false;
            page = b;
            return true;
        });
        if (!shown) return std::nullopt;
        ScreenRect area = *page;
        area.width = std::min(area.width, kScreenWidth - area.x);
        area.height = std::min({area.height, kHeadingRows, kScreenHeight - area.y});
        return area;
    }

    static std::vector<unsigned char> PixelsOf(const ScreenRect& area) {
        return ScreenPixels(area.x, area.y, area.width, area.height);
    }
};

TEST_P(WebRepaint, TheResultsHeadingShowsAgainWhenTheAddressBookOverItCloses) {
    LogIn();
    ASSERT_TRUE(Click(kMainWindow, kResultsButton)) << "the toolbar's 결과조회";
    const std::optional<ScreenRect> heading = HeadingArea();
    ASSERT_TRUE(heading);
    // The page is loaded and drawn once its heading shows and two reads agree.
    std::vector<unsigned char> drawn;
    ASSERT_TRUE(WaitFor("the results page's heading drawn and still", [&] {
        std::vector<unsigned char> now = PixelsOf(*heading);
        const bool still = DarkPixels(now) > 0 && now == drawn;
        drawn = std::move(now);
        return still;
    }));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::size_t from = trace_->Size();
        ASSERT_TRUE(Click(kMainWindow, kAddressBookButton)) << "the toolbar's 주소록";
        ASSERT_TRUE(WaitForWindow(kAddressBook, from));
        ASSERT_TRUE(WaitFor("the address book over the heading",
                            [&] { return PixelsOf(*heading) != drawn; }));
        ASSERT_TRUE(Click(kAddressBook, kCloseButton)) << "the address book's 닫기";
        ASSERT_TRUE(WaitForWindowGone(kAddressBook));
        std::vector<unsigned char> now;
        EXPECT_TRUE(WaitFor("the heading shown again",
                            [&] {
                                now = PixelsOf(*heading);
                                return now == drawn;
                            }))
            << DarkPixels(now) << " of the heading's " << DarkPixels(drawn) << " dark pixels show";
    }
}

// The desktops whose X server shows what a closed window uncovered only once the program
// draws it again; a compositor (weston, mutter) keeps every window's pixels and shows them
// itself.
INSTANTIATE_TEST_SUITE_P(Desktops, WebRepaint, ::testing::Values(Desktop::Bare, Desktop::Openbox),
                         DesktopParamName);

}  // namespace
}  // namespace pellora::test
