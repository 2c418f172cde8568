#pragma once
// The main view inside the real main frame, against a simulator, in a temporary working folder.

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/panel.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/main_frame.h"
#include "client/shell/web_browser.h"
#include "client/view/pellora2_view.h"
#include "platform/wx/wx_async_socket.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"
#include "tests/support/wx/real_seams.h"

namespace pellora::test {

/// A web view that shows nothing.
class NullBrowser : public CWebBrowser2 {
  public:
    NullBrowser(wxWindow* parent, int id) : m_window(new wxPanel(parent, id)) {}
    wxWindow* Window() override { return m_window; }
    void Navigate(const std::string&) override {}

  private:
    wxWindow* m_window;
};

/// A logged-out main frame holding the real main view, talking to its own simulator.
class MainViewInFrame : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "config");
        std::filesystem::create_directories(folder / "LOG");
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        sim = std::make_unique<SimProcess>();
        sim->applyEnvironment();

        MainFrameServices services;
        services.boxes = &boxes;
        services.sockets = &sockets;
        services.browser = [](wxWindow* parent, int id) {
            return std::make_unique<NullBrowser>(parent, id);
        };
        services.mainView = [this](CMainFrame& f, wxWindow* parent) {
            view = new CPellora2View(parent, f, f.Boxes(), WithRealSeams(ViewServices(f)));
            return MainViewParts{view, view};
        };
        services.openBrowser = [](const std::string&) {};
        frame = new CMainFrame(WithRealSeams(services));
        frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == frame) frame = nullptr;
            e.Skip();
        });
        frame->Show();
        ASSERT_TRUE(WaitShown(frame));
    }

    void TearDown() override {
        if (frame) {
            frame->m_bLogin = false;
            frame->CloseSocket();
            EXPECT_TRUE(DestroyAndWait(frame));
        }
        std::filesystem::current_path(oldCwd);
    }

    /// The windows the view opens; none by default.
    virtual MainViewServices ViewServices(CMainFrame&) { return {}; }

    /// Logs in as testuser and waits for the pages read at login.
    void LogIn() {
        frame->m_strId = "testuser";
        frame->m_strPasswd = "testpass";
        frame->ConnectServer();
        // The pages are read and the notice opened in the handler that ends the login.
        ASSERT_TRUE(PumpUntil("the login", [this] { return frame->m_bLogin; }));
        ASSERT_TRUE(Settle(IdleTime::Run));
    }

    /// The balance and callback pages read so far, in order.
    std::vector<std::string> Pages() {
        std::vector<std::string> out;
        for (const Json::Value& e : sim->logEntries("http", "request")) {
            const std::string path = e["path"].asString();
            if (path == "ClientStatview.jsp" || path == "Rcvcallbackview.jsp") out.push_back(path);
        }
        return out;
    }

    /// The label of the view's control id (UTF-8).
    std::string Label(int id) { return view->FindWindow(id)->GetLabel().utf8_string(); }

    TempFolder scratch{"pellora-view"};
    std::filesystem::path folder = scratch.path();
    std::filesystem::path oldCwd;
    std::unique_ptr<SimProcess> sim;
    RecordingMessageBoxService boxes;
    WxAsyncSocketFactory sockets;
    CMainFrame* frame = nullptr;
    CPellora2View* view = nullptr;
};

}  // namespace pellora::test
