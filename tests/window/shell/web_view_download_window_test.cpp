// The real browser control saves nothing a page asks it to download: each download a page starts
// ends refused before it has a file, and no file of its name appears in the home or download
// folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <webkit2/webkit2.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/web_browser.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"

namespace pellora {
namespace {

using namespace std::chrono_literals;

/// What became of the downloads the browser context started.
struct DownloadWatch {
    int started = 0;
    int asked = 0;  ///< downloads that asked where their file goes
    int finished = 0;
    int destinations = 0;               ///< files created for a download
    std::vector<WebKitDownload*> held;  ///< every download, kept until the test ends
};

void OnFinished(WebKitDownload*, gpointer data) { ++static_cast<DownloadWatch*>(data)->finished; }
void OnDestination(WebKitDownload*, gchar*, gpointer data) {
    ++static_cast<DownloadWatch*>(data)->destinations;
}
// Connected first, so it runs before the browser's own answer in the same emission.
gboolean OnDecide(WebKitDownload*, gchar*, gpointer data) {
    ++static_cast<DownloadWatch*>(data)->asked;
    return FALSE;
}
void OnStarted(WebKitWebContext*, WebKitDownload* download, gpointer data) {
    auto* watch = static_cast<DownloadWatch*>(data);
    ++watch->started;
    watch->held.push_back(WEBKIT_DOWNLOAD(g_object_ref(download)));
    g_signal_connect(download, "finished", G_CALLBACK(OnFinished), data);
    g_signal_connect(download, "created-destination", G_CALLBACK(OnDestination), data);
    g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecide), data);
}

std::string UserFolder(GUserDirectory which) {
    const char* dir = g_get_user_special_dir(which);
    return dir != nullptr ? dir : g_get_home_dir();
}

TEST(WebViewDownloads, APageThatStartsADownloadSavesNothing) {
    const test::TempFolder folder("pellora-web");
    const std::string name = "pellora-evil-" + std::to_string(::getpid()) + ".sh";
    struct Case {
        const char* what;
        std::string page;
    };
    const Case cases[] = {
        // A link with a download name, clicked by the page's own script at load.
        {"a download link clicked by script",
         "<html><body><a id=\"d\" download=\"" + name +
             "\" href=\"data:application/octet-stream,echo%20owned\">x</a>"
             "<script>document.getElementById('d').click();</script></body></html>"},
    };

    DownloadWatch watch;
    WebKitWebContext* context = webkit_web_context_get_default();
    // Connected before the browser's own rule, so that every download is seen from its start.
    const gulong handler =
        g_signal_connect(context, "download-started", G_CALLBACK(OnStarted), &watch);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "web", wxPoint(0, 0), wxSize(400, 300));
    std::unique_ptr<CWebBrowser2> browser = CreateWebViewBrowser(frame, kBrowserControlId);
    ASSERT_TRUE(browser && browser->Window());
    auto* view = static_cast<wxWebView*>(browser->Window());
    ASSERT_EQ(webkit_web_view_get_context(WEBKIT_WEB_VIEW(view->GetNativeBackend())), context);
    frame->Show();

    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++round;
        const std::string page = folder.Write("page" + std::to_string(round) + ".html", c.page);
        browser->Navigate("file://" + page);
        // The moment a file would be chosen for it: the answer was given in the same emission.
        ASSERT_TRUE(test::PumpUntilIdle(
            "the download asking where its file goes", [&] { return watch.asked == round; }, 60s))
            << watch.started << " started";
        EXPECT_EQ(watch.started, round);
        EXPECT_EQ(webkit_download_get_destination(watch.held.back()), nullptr);
        EXPECT_EQ(watch.finished, 0);
        EXPECT_EQ(watch.destinations, 0);
        for (const std::string& dir :
             {UserFolder(G_USER_DIRECTORY_DOWNLOAD), std::string(g_get_home_dir())}) {
            EXPECT_FALSE(std::filesystem::exists(dir + "/" + name)) << dir;
        }
    }
    g_signal_handler_disconnect(context, handler);
    for (WebKitDownload* download : watch.held) g_object_unref(download);
    frame->Destroy();
}

}  // namespace
}  // namespace pellora
