// The real browser control under a modal dialog: once the dialog closes, the page is drawn
// again where the dialog lay, as the server's pixels show.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

#include "client/shell/web_browser.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"
#include "tests/support/x_screen_pixels.h"

namespace pellora {
namespace {

using namespace std::chrono_literals;
using test::PumpUntilIdle;

// The pixels of a rectangle of the screen as the display server has them.
std::vector<unsigned char> ScreenPixels(const wxRect& area) {
    return test::ScreenPixels(area.x, area.y, area.width, area.height);
}

// How many pixels have the heading's colour.
std::size_t HeadingPixels(const std::vector<unsigned char>& pixels) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 2 < pixels.size(); i += 3) {
        if (pixels[i] > 200 && pixels[i + 1] < 60 && pixels[i + 2] < 60) ++count;
    }
    return count;
}

TEST(WebViewRepaint, TheHeadingIsDrawnAgainWhenADialogOverItCloses) {
    const test::TempFolder folder("pellora-web");
    const std::string page = folder.Write(
        "page.html",
        "<html><body style=\"margin:0\"><h1 style=\"margin:0;height:80px;background:#e01010;"
        "color:#e01010\">결과조회</h1></body></html>");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "web", wxPoint(0, 0), wxSize(600, 400));
    std::unique_ptr<CWebBrowser2> browser = CreateWebViewBrowser(frame, kBrowserControlId);
    ASSERT_TRUE(browser && browser->Window());
    browser->Window()->SetSize(0, 0, 600, 400);
    frame->Show();
    browser->Navigate("file://" + page);
    wxWindow* view = browser->Window();
    wxRect heading;
    std::vector<unsigned char> drawn;
    ASSERT_TRUE(PumpUntilIdle(
        "the heading drawn and still",
        [&] {
            if (!view->IsShownOnScreen()) return false;
            const wxPoint corner = view->GetScreenPosition();
            heading = wxRect(corner.x, corner.y, 300, 60);
            std::vector<unsigned char> now = ScreenPixels(heading);
            const bool still = HeadingPixels(now) == now.size() / 3 && now == drawn;
            drawn = std::move(now);
            return still;
        },
        60s));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // As large as the frame: wherever the toolkit puts it, it covers the heading.
        wxDialog over(frame, wxID_ANY, "over", heading.GetPosition(), wxSize(700, 500));
        bool covered = false;
        int ticks = 0;
        wxTimer closer;
        closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            // Closed once the server shows it over the heading.
            const bool over_heading =
                over.IsShownOnScreen() && HeadingPixels(ScreenPixels(heading)) < drawn.size() / 3;
            if (!over_heading && ++ticks < 400) return;
            covered = over_heading;
            closer.Stop();
            over.EndModal(wxID_CANCEL);
        });
        closer.Start(50);
        over.ShowModal();
        closer.Stop();
        ASSERT_TRUE(covered) << "the dialog never lay over the heading";
        EXPECT_TRUE(PumpUntilIdle("the heading drawn again",
                                  [&] { return ScreenPixels(heading) == drawn; }));
    }
    frame->Destroy();
}

}  // namespace
}  // namespace pellora
