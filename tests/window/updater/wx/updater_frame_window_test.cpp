// The updater's window: its look, its progress bar and a run that keeps it responsive.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/display.h>
#include <wx/weakref.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "platform/ui_trace.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"
#include "updater/update_verifier.h"
#include "updater/wx/main_frame.h"
#include "updater/wx/updater_view.h"

namespace pellora::updater {
namespace {

using test::IdleTime;
using test::PumpUntil;
using test::Settle;

/// An update host whose client download waits until the test releases it.
class GatedTransport : public UpdateTransport {
  public:
    GatewayAnswer FetchGateway() override { return gateway; }
    // Writes seven bytes and reports 1200, then blocks on the download thread until Release or a
    // cancel. Returning false makes every run that reaches this step a failed download.
    bool DownloadClient(int fd, std::uint64_t, const ProgressSink& progress,
                        const std::atomic<bool>& cancel) override {
        EXPECT_EQ(::write(fd, "partial", 7), 7);
        progress(1200);
        // downloading is set only after progress(1200) has been called, so a test that sees it
        // true can then wait for the bar to reach 1200.
        std::unique_lock<std::mutex> lock(mutex_);
        downloading = true;
        // The predicate is checked before sleeping, so a Release made before this wait lets it
        // return at once.
        released_.wait(lock, [&] { return release_ || cancel.load(); });
        progress(999999);  // more than announced: the bar stays at its end
        return false;
    }
    std::optional<std::string> FetchSignature(const std::atomic<bool>&) override {
        return std::string(64, 's');  // of the right shape, so the download starts
    }
    // Setting the flag under the mutex means the waiter cannot miss it between checking the
    // predicate and going to sleep. A second call changes nothing.
    void Release() {
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

    // The version here differs from the 1.0.5 written to update.ini. The 2000 is the range the
    // responsive test expects on the bar.
    GatewayAnswer gateway{true, 200, "1.0.6|2000"};
    // Atomic because the download thread writes it while PumpUntil reads it on the UI thread.
    std::atomic<bool> downloading{false};

  private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

class UpdaterFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without this, destroying the frame could end the application's main loop under the
        // remaining tests.
        wxTheApp->SetExitOnFrameDelete(false);
        ASSERT_EQ(::chdir(folder_.path().c_str()), 0);  // the run works in the current folder
        // The installed version that the run reads from the current folder.
        test::WriteAll(folder_.File("update.ini"), "[PROGRAM]\r\nVERSION=1.0.5\r\n");
    }
    void TearDown() override {
        // Released before the frame is destroyed: a close during the download step waits for that
        // step, so the frame would never go and PumpUntil would fail.
        transport_.Release();
        if (frame_) frame_->Destroy();
        EXPECT_TRUE(PumpUntil("the frame gone", [this] { return !frame_; }));
        (void)::chdir("/");
    }

    // The weak reference lets tests and TearDown see when the frame has destroyed itself.
    CMainFrame* MakeFrame() {
        auto* frame = new CMainFrame(services_);
        frame_ = frame;
        return frame;
    }

    test::TempFolder folder_;
    GatedTransport transport_;
    RecordingMessageBoxService boxes_;
    UpdateVerifier verifier_{""};
    SystemClock clock_;
    // Counts calls of the client-start callback handed to the frame through services_.
    int clientStarts_ = 0;
    // Declared after every member it is built from, so all of them are constructed before it.
    UpdaterServices services_{transport_, boxes_, verifier_, clock_, [this] { ++clientStarts_; },
                              {}};
    // Becomes null once the frame is destroyed, whether by a test, by a close or by the run's end.
    wxWeakRef<CMainFrame> frame_;
};

TEST_F(UpdaterFrameTest, FixedWhiteWindowWithRedStatusCentredOnTheScreen) {
    CMainFrame* frame = MakeFrame();
    EXPECT_EQ(frame->GetTitle().utf8_string(), ":::: Updater - [Pellora Updating...]  ");
    const long style = frame->GetWindowStyleFlag();
    EXPECT_FALSE(style & wxRESIZE_BORDER);
    EXPECT_FALSE(style & wxMAXIMIZE_BOX);
    EXPECT_TRUE(style & wxMINIMIZE_BOX);
    EXPECT_TRUE(style & wxCLOSE_BOX);
    EXPECT_EQ(frame->GetMenuBar(), nullptr);
    EXPECT_EQ(frame->GetStatusBar(), nullptr);
    EXPECT_EQ(frame->GetToolBar(), nullptr);
    EXPECT_EQ(frame->GetSize(), wxSize(500, 215));
    const wxSize screen = wxGetDisplaySize();
    // On a 1920 x 1080 screen this is (960 - 250, 540 - 108) = (710, 432), the 500 x 215 frame
    // centred with the odd height rounded up.
    EXPECT_EQ(frame->GetPosition(), wxPoint(screen.x / 2 - 250, screen.y / 2 - 108));

    frame->ShowAndStart();
    // Fitted to the form, shrinking only, the corner kept.
    const wxSize size = frame->GetSize();
    EXPECT_LE(size.x, 500);
    EXPECT_LE(size.y, 215);
    const wxSize client = frame->GetClientSize();
    const wxSize form = CPelloraUpdaterView::FormSize();
    EXPECT_LE(client.x, form.x);
    EXPECT_LE(client.y, form.y);
    EXPECT_EQ(frame->GetPosition(), wxPoint(screen.x / 2 - 250, screen.y / 2 - 108));

    CPelloraUpdaterView* view = frame->View();
    EXPECT_EQ(view->GetBackgroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(view->StatusControl()->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(view->StatusControl()->GetBackgroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(view->StatusControl()->GetId(), kIdStatus);
    EXPECT_EQ(view->ProgressControl()->GetId(), kIdProgress);
    EXPECT_EQ(view->StatusControl()->GetLabel().utf8_string(), kStatusChecking);
    // Every control fits inside the form.
    for (wxWindow* child : view->GetChildren()) {
        const wxRect r = child->GetRect();
        EXPECT_LE(r.GetRight(), form.x) << child->GetName();
        EXPECT_LE(r.GetBottom(), form.y) << child->GetName();
    }
}

TEST_F(UpdaterFrameTest, ProgressIsClampedToItsRange) {
    CMainFrame* frame = MakeFrame();
    CPelloraUpdaterView* view = frame->View();
    view->ResetProgress(100);
    view->SetProgress(40);
    EXPECT_EQ(view->ProgressControl()->GetValue(), 40);
    view->SetProgress(5000);  // past the range: no toolkit assertion, the bar is full
    EXPECT_EQ(view->ProgressControl()->GetValue(), 100);
    view->ResetProgress(0);  // no size announced
    view->SetProgress(10);
    EXPECT_EQ(view->ProgressControl()->GetValue(), 0);
    // A negative announced size gives the same empty range as zero.
    view->ResetProgress(-5);
    EXPECT_EQ(view->ProgressControl()->GetRange(), 0);
}

TEST_F(UpdaterFrameTest, TheWindowStaysResponsiveDuringTheDownloadAndACloseEndsAfterIt) {
    CMainFrame* frame = MakeFrame();
    frame->ShowAndStart();
    CPelloraUpdaterView* view = frame->View();
    ASSERT_TRUE(PumpUntil("the download started", [&] { return transport_.downloading.load(); }));
    // The range comes from the gateway answer's 2000.
    EXPECT_EQ(view->ProgressControl()->GetRange(), 2000);
    // The download still runs, yet its progress reaches the bar: the UI thread is free.
    ASSERT_TRUE(
        PumpUntil("the bar at 1200", [&] { return view->ProgressControl()->GetValue() == 1200; }));
    EXPECT_TRUE(view->Sequence().Busy());

    frame->Close();  // during a step: the window stays until the step is over
    ASSERT_TRUE(Settle(IdleTime::Run));
    // The close did not destroy the frame while the download step was still running.
    ASSERT_TRUE(frame_);
    EXPECT_EQ(view->Sequence().End(), UpdateEnd::None);

    // The gated download now returns false, the step ends, and the pending close can proceed.
    transport_.Release();
    ASSERT_TRUE(PumpUntil("the frame gone", [this] { return !frame_; }));
    // A close ends the run without starting the client, even after a failed download.
    EXPECT_EQ(clientStarts_, 0);
    // The partial bytes written by DownloadClient leave no pellora.tmp behind.
    EXPECT_FALSE(std::filesystem::exists(folder_.File("pellora.tmp")));
}

TEST_F(UpdaterFrameTest, ClosingBetweenStepsEndsAtOnce) {
    CMainFrame* frame = MakeFrame();
    frame->ShowAndStart();  // timer 2 armed
    frame->Close();
    // With no step running, the close destroys the frame without waiting.
    ASSERT_TRUE(PumpUntil("the frame gone", [this] { return !frame_; }));
    EXPECT_EQ(clientStarts_, 0);
}

TEST_F(UpdaterFrameTest, AFailedRunShowsTheFailureAndStartsTheClient) {
    CMainFrame* frame = MakeFrame();
    frame->ShowAndStart();
    ASSERT_TRUE(PumpUntil("the download started", [&] { return transport_.downloading.load(); }));
    // The download fails now; the trace variable is set before pumping, so the final status is
    // recorded.
    transport_.Release();
    // The last status is traced as it is shown.
    const std::string trace = folder_.File("trace.jsonl");
    ::setenv("PELLORA_UI_TRACE", trace.c_str(), 1);
    ASSERT_TRUE(PumpUntil("the frame gone", [this] { return !frame_; }));
    ::unsetenv("PELLORA_UI_TRACE");
    const std::string text = test::ReadAll(trace);
    EXPECT_NE(text.find(ui_trace::JsonQuote(kStatusFailed)), std::string::npos) << text;
    EXPECT_NE(text.find("download-failed"), std::string::npos) << text;
    // Exactly one start, made after the failure was shown.
    EXPECT_EQ(clientStarts_, 1);
}

}  // namespace
}  // namespace pellora::updater
