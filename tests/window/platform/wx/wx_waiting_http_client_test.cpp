#include "platform/wx/wx_waiting_http_client.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/wx/wx_worker_wait.h"
#include "tests/support/wx/event_pump.h"

namespace pellora {
namespace {

using Clock = std::chrono::steady_clock;

/// An HTTP client whose every request waits until the test opens its target's gate; it notes
/// on which thread each request ran and which have ended.
class GatedHttpClient : public HttpClient {
  public:
    HttpGetResult ReadPage(const PageRequest& request, std::string& reply) override {
        Pass(request.target);
        reply = "reply of " + request.target;
        return {true, 200, false};
    }
    FormPostResult PostForm(const FormPostRequest& request) override {
        Pass(request.path);
        return {0, 200, "posted " + request.path};
    }
    DownloadResult Download(const DownloadRequest& request) override {
        cancelSeen = request.cancel;
        for (std::uint64_t received = 1; received <= 3; ++received) request.progress(received, 3);
        Pass(request.target);
        return {true, 200, 3, {}};
    }

    void Open(const std::string& target) {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_open.insert(target);
        m_changed.notify_all();
    }
    bool Started(const std::string& target) const { return Has(m_started, target); }
    bool Ended(const std::string& target) const { return Has(m_ended, target); }
    std::thread::id ThreadOf(const std::string& target) const {
        const std::lock_guard<std::mutex> lock(m_lock);
        auto at = m_threads.find(target);
        return at == m_threads.end() ? std::thread::id() : at->second;
    }

    const std::atomic<bool>* cancelSeen = nullptr;

  private:
    void Pass(const std::string& target) {
        std::unique_lock<std::mutex> lock(m_lock);
        m_started.insert(target);
        m_threads[target] = std::this_thread::get_id();
        m_changed.wait(lock, [&] { return m_open.count(target) != 0; });
        m_ended.insert(target);
    }
    bool Has(const std::set<std::string>& set, const std::string& target) const {
        const std::lock_guard<std::mutex> lock(m_lock);
        return set.count(target) != 0;
    }

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::set<std::string> m_open, m_started, m_ended;
    std::map<std::string, std::thread::id> m_threads;
};

/// A repeating timer that runs step at every tick, also during a wait.
class Ticker : public wxTimer {
  public:
    explicit Ticker(std::function<void()> step, int ms = 5) : m_step(std::move(step)) { Start(ms); }
    void Notify() override { m_step(); }

  private:
    std::function<void()> m_step;
};

/// A shown frame with a panel that counts the presses and the paints it gets.
struct CountingFrame {
    explicit CountingFrame(const char* title) {
        frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(40, 40), wxSize(300, 200));
        panel = new wxPanel(frame);
        panel->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { ++presses; });
        panel->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { ++releases; });
        panel->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(panel);
            ++paints;
        });
        frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++closes;
            event.Veto();
        });
        frame->Show();
    }
    ~CountingFrame() { EXPECT_TRUE(test::DestroyAndWait(frame)); }
    /// A press (or release) of the left button on the panel, as the toolkit hands one to it.
    void Press(wxEventType type = wxEVT_LEFT_DOWN) {
        wxMouseEvent press(type);
        press.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(press);
    }
    /// A close request that may be refused (the window manager's close box); true when refused.
    bool AskToClose() {
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
        close.SetEventObject(frame);
        close.SetCanVeto(true);
        frame->GetEventHandler()->ProcessEvent(close);
        return close.GetVeto();
    }

    wxWeakRef<wxFrame> frame;
    wxPanel* panel = nullptr;
    int presses = 0;
    int releases = 0;
    int paints = 0;
    int closes = 0;
};

// A request made on the window thread runs on a worker while the window thread waits: timers
// run and windows repaint, no press or close request reaches a window that was on screen, a
// window shown during the wait takes its input, and the wait cursor shows only past its delay.
TEST(WxWaitingHttpClient, TheWindowThreadWaitsWithItsWindowsRunningAndTheirInputHeld) {
    GatedHttpClient inner;
    WxWaitingHttpClient http(inner);
    CountingFrame window("held");
    ASSERT_TRUE(test::WaitShown(window.frame));
    ASSERT_TRUE(test::PumpUntil("the panel painted", [&] { return window.paints > 0; }));

    std::unique_ptr<CountingFrame> shownDuring;
    const Clock::time_point start = Clock::now();
    int paintsAtRefresh = -1;
    bool cursorTooEarly = false, cursorSeen = false, closeRefused = false;
    int shownDuringPresses = -1;
    Ticker ticker([&] {
        if (!inner.Started("/page")) return;
        const auto waited = Clock::now() - start;
        if (wxIsBusy()) {
            cursorSeen = true;
            cursorTooEarly = cursorTooEarly || waited < kWaitCursorDelay;
        }
        if (paintsAtRefresh < 0) {
            paintsAtRefresh = window.paints;
            window.panel->Refresh();
            window.Press();
            // A release ends a press taken before the wait (the double click that made the
            // request): it is not held.
            window.Press(wxEVT_LEFT_UP);
            closeRefused = window.AskToClose();
            shownDuring = std::make_unique<CountingFrame>("shown during the wait");
            shownDuring->Press();
            shownDuringPresses = shownDuring->presses;
        }
        const bool repainted = window.paints > paintsAtRefresh;
        if ((cursorSeen && repainted) || waited > test::kWaitBound) inner.Open("/page");
    });

    std::string reply = "left from before";
    const HttpGetResult result = http.ReadPage({"127.0.0.1", 80, "/page", 2048}, reply);

    EXPECT_TRUE(inner.Ended("/page"));
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(reply, "reply of /page");
    EXPECT_NE(inner.ThreadOf("/page"), std::this_thread::get_id());
    EXPECT_GT(window.paints, paintsAtRefresh) << "no repaint during the wait";
    EXPECT_EQ(window.presses, 0) << "a press reached a held window";
    EXPECT_EQ(window.releases, 1);
    EXPECT_TRUE(closeRefused);
    EXPECT_EQ(window.closes, 0);
    EXPECT_EQ(shownDuringPresses, 1) << "a window shown during the wait took no input";
    EXPECT_TRUE(cursorSeen) << "the wait cursor never showed";
    EXPECT_FALSE(cursorTooEarly) << "the wait cursor showed before its delay";
    EXPECT_FALSE(wxIsBusy());

    // The wait over, the window takes input again.
    window.Press();
    EXPECT_EQ(window.presses, 1);
    window.AskToClose();
    EXPECT_EQ(window.closes, 1);
    ticker.Stop();
}

// A timer's request during another request's wait: the later wait ends first, and only when
// its own request has ended, though the earlier request ended before it.
TEST(WxWaitingHttpClient, NestedWaitsReturnInStackOrder) {
    GatedHttpClient inner;
    WxWaitingHttpClient http(inner);
    std::vector<std::string> returned;
    bool innerOpened = false;
    wxTimer nested;
    nested.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        std::string reply;
        const HttpGetResult result = http.ReadPage({"127.0.0.1", 80, "/inner", 2048}, reply);
        returned.push_back(std::string(result.ok ? "ok " : "failed ") + reply +
                           (innerOpened ? "" : " before its end"));
    });
    int ticksSinceOuterEnded = 0;
    // Decided on this thread's own note, not on the worker's: between the timer's tick and the
    // worker's start of /inner, neither the timer nor the worker says a request is under way.
    bool nestedStarted = false;
    Ticker ticker([&] {
        if (inner.Started("/outer") && !nestedStarted) {
            nestedStarted = true;
            nested.StartOnce(1);
        }
        if (!inner.Started("/inner")) return;
        inner.Open("/outer");
        if (!inner.Ended("/outer")) return;
        // The outer request has ended; the inner wait goes on for some rounds all the same.
        if (++ticksSinceOuterEnded < 10) return;
        innerOpened = true;
        inner.Open("/inner");
    });
    std::string reply;
    const HttpGetResult result = http.ReadPage({"127.0.0.1", 80, "/outer", 2048}, reply);
    returned.push_back(std::string(result.ok ? "ok " : "failed ") + reply);
    ticker.Stop();
    EXPECT_EQ(returned, (std::vector<std::string>{"ok reply of /inner", "ok reply of /outer"}));
}

// Off the window thread the client calls straight through, on the caller's thread.
TEST(WxWaitingHttpClient, OffTheWindowThreadRequestsRunOnTheCallersThread) {
    GatedHttpClient inner;
    WxWaitingHttpClient http(inner);
    inner.Open("/page");
    inner.Open("/post");
    inner.Open("/file");
    std::thread::id caller;
    std::vector<std::thread::id> progressThreads;
    std::string reply;
    FormPostResult posted;
    DownloadResult downloaded;
    std::thread worker([&] {
        caller = std::this_thread::get_id();
        http.ReadPage({"127.0.0.1", 80, "/page", 2048}, reply);
        FormPostRequest post;
        post.path = "/post";
        posted = http.PostForm(post);
        DownloadRequest download;
        download.target = "/file";
        download.progress = [&](std::uint64_t, std::uint64_t) {
            progressThreads.push_back(std::this_thread::get_id());
        };
        downloaded = http.Download(download);
    });
    worker.join();
    EXPECT_EQ(reply, "reply of /page");
    EXPECT_EQ(posted.reply, "posted /post");
    EXPECT_TRUE(downloaded.ok);
    for (const char* target : {"/page", "/post", "/file"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(inner.ThreadOf(target), caller);
    }
    EXPECT_EQ(progressThreads, std::vector<std::thread::id>(3, caller));
}

// A download of the window thread reports its progress on the window thread, the last figures
// before its result; a post's result comes back whole; the cancel flag is the caller's own.
TEST(WxWaitingHttpClient, WindowThreadPostsAndDownloadsReportOnTheWindowThread) {
    GatedHttpClient inner;
    WxWaitingHttpClient http(inner);
    inner.Open("/post");
    FormPostRequest post;
    post.path = "/post";
    EXPECT_EQ(http.PostForm(post).reply, "posted /post");
    EXPECT_NE(inner.ThreadOf("/post"), std::this_thread::get_id());

    const std::atomic<bool> cancel{false};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
    bool offThread = false;
    DownloadRequest download;
    download.target = "/file";
    download.cancel = &cancel;
    download.progress = [&](std::uint64_t received, std::uint64_t total) {
        offThread = offThread || !wxIsMainThread();
        reports.emplace_back(received, total);
    };
    Ticker ticker([&] {
        if (inner.Started("/file")) inner.Open("/file");
    });
    const DownloadResult result = http.Download(download);
    ticker.Stop();
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(inner.cancelSeen, &cancel);
    EXPECT_FALSE(offThread);
    ASSERT_FALSE(reports.empty());
    EXPECT_LE(reports.size(), 3u);
    EXPECT_EQ(reports.back(), (std::pair<std::uint64_t, std::uint64_t>{3, 3}));
    for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_LT(reports[i - 1], reports[i]);
}

// A held window destroyed during the wait is let go, and deleted only once the wait is over: the
// code that waited may belong to it.
TEST(WxWaitingHttpClient, AWindowDestroyedDuringTheWaitIsDeletedAfterIt) {
    GatedHttpClient inner;
    WxWaitingHttpClient http(inner);
    CountingFrame gone("destroyed during the wait");
    CountingFrame kept("kept");
    ASSERT_TRUE(test::WaitShown(kept.frame));
    int ticksSinceDestroy = -1;
    bool keptDuring = false;
    Ticker ticker([&] {
        if (!inner.Started("/page")) return;
        if (ticksSinceDestroy < 0) {
            gone.frame->Destroy();
            ticksSinceDestroy = 0;
            return;
        }
        kept.Press();  // the hold looks for the press's window among the held ones
        // Some rounds of events, idle time included, pass with the window destroyed.
        if (++ticksSinceDestroy < 10) return;
        keptDuring = gone.frame != nullptr && !gone.frame->IsShown();
        inner.Open("/page");
    });
    std::string reply;
    EXPECT_TRUE(http.ReadPage({"127.0.0.1", 80, "/page", 2048}, reply).ok);
    ticker.Stop();
    EXPECT_TRUE(keptDuring) << "the window was deleted during the wait";
    EXPECT_NE(gone.frame, nullptr) << "the window was deleted before the wait returned";
    EXPECT_EQ(kept.presses, 0);
    EXPECT_TRUE(test::PumpUntilIdle("the window deleted after the wait",
                                    [&] { return gone.frame == nullptr; }));
}

// A worker's exception comes back on the window thread, after the wait.
TEST(WxWaitingHttpClient, AWorkersExceptionIsRethrownOnTheWindowThread) {
    EXPECT_THROW(WaitForWorker([] { throw std::runtime_error("worker"); }), std::runtime_error);
    EXPECT_FALSE(wxIsBusy());
}

}  // namespace
}  // namespace pellora
