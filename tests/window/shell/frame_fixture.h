/*
 * Builds a real main frame on the test display inside a scratch folder, with the frame's services
 * swapped for recorders: message boxes, browser navigations, opened addresses, address-book runs
 * and main-view calls all land in fields the tests read. SetUp points XDG_CONFIG_HOME and the
 * working directory at the scratch folder and sets the home host. TearDown destroys the frame
 * before restoring the directory. Tests set socketFactory before calling MakeFrame, because the
 * services are filled in there; addressBookResult is read again at each address-book run.
 */
#pragma once
// A main frame on the test display, in a temporary working folder, with recording seams.

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/panel.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/main_frame.h"
#include "client/shell/main_view_link.h"
#include "client/shell/web_browser.h"
#include "platform/wx/wx_async_socket.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/wx/real_seams.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"

namespace pellora::test {

/// Records the frame's calls into the main view.
class FakeMainView : public MainViewLink {
  public:
    void OnRefreshBalance() override { calls.push_back("OnRefreshBalance"); }
    void RefreshCallbackList() override { calls.push_back("RefreshCallbackList"); }
    void ClearBalance() override { calls.push_back("ClearBalance"); }
    void ImportAddressBookData(const std::string& numbers) override {
        calls.push_back("ImportAddressBookData:" + numbers);
    }
    void ResetToSms() override { calls.push_back("ResetToSms"); }
    void RepaintCompose() override { calls.push_back("RepaintCompose"); }
    void CloseEditors() override { calls.push_back("CloseEditors"); }
    // The names of the frame's calls in the order made; ImportAddressBookData adds ":" and its
    // numbers, e.g. "ImportAddressBookData:01011112222".
    std::vector<std::string> calls;
};

/// A browser that only records where it was sent.
class RecordingBrowser : public CWebBrowser2 {
  public:
    // The browser's window is a plain panel under parent with the frame's id; m_log refers to the
    // fixture's navigations, which outlive it.
    RecordingBrowser(wxWindow* parent, int id, std::vector<std::string>& log)
        : m_window(new wxPanel(parent, id)), m_log(log) {}
    wxWindow* Window() override { return m_window; }
    void Navigate(const std::string& address) override { m_log.push_back(address); }

  private:
    wxWindow* m_window;
    std::vector<std::string>& m_log;
};

/// The frame and its seams; the frame is destroyed without the exit question at the end.
class FrameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "config");
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        ::setenv("PELLORA_HOME_HOST", "www.example.kr", 1);
        // The old directory is saved before the change so TearDown can go back to it.
        oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }

    void TearDown() override {
        // The frame is destroyed while the scratch folder is still the working directory, and only
        // then is the old one restored.
        DestroyFrame();
        std::filesystem::current_path(oldCwd);
        ::unsetenv("PELLORA_HOME_HOST");
    }

    /// Creates and shows the frame.
    void MakeFrame(bool realBrowser = false) {
        MainFrameServices services;
        services.boxes = &boxes;
        // A test-set factory, e.g. one that refuses, replaces the real sockets.
        services.sockets = socketFactory != nullptr ? socketFactory : &sockets;
        services.http = &SharedWindowHttpClient();
        // The main view is a blank panel for layout, with FakeMainView taking the frame's calls.
        services.mainView = [this](CMainFrame&, wxWindow* parent) {
            mainViewWindow = new wxPanel(parent, wxID_ANY);
            return MainViewParts{mainViewWindow, &view};
        };
        // With realBrowser the browser service stays unset, so the frame uses its own browser.
        if (!realBrowser) {
            services.browser = [this](wxWindow* parent, int id) {
                return std::make_unique<RecordingBrowser>(parent, id, navigations);
            };
        }
        // Counts each run and hands back addressBookResult as read at that run.
        services.addressBook = [this](CMainFrame& f) {
            ++addressBookRuns;
            f.m_strNumbers = addressBookResult;
        };
        services.openBrowser = [this](const std::string& address) { opened.push_back(address); };
        frame = new CMainFrame(services);
        frame->Show();
        // Clears frame only when the frame itself is destroyed, not a child, so DestroyFrame sees
        // null afterwards; Skip lets other handlers still get the event.
        frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == frame) frame = nullptr;
            e.Skip();
        });
        ASSERT_TRUE(WaitShown(frame));
        ASSERT_TRUE(Settle(IdleTime::Run));
    }

    void DestroyFrame() {
        // Does nothing when the frame is already gone, e.g. a test closed it.
        if (!frame) return;
        EXPECT_TRUE(DestroyAndWait(frame));
    }

    void WriteFile(const std::string& name, const std::string& bytes) {
        scratch.Write(name, bytes);
    }

    TempFolder scratch{"pellora-frame"};
    // Declared after scratch, so scratch is built first and its path already exists here.
    std::filesystem::path folder = scratch.path();
    std::filesystem::path oldCwd;
    RecordingMessageBoxService boxes;
    WxAsyncSocketFactory sockets;
    AsyncSocketFactory* socketFactory = nullptr;  ///< in place of sockets when set
    FakeMainView view;
    wxWindow* mainViewWindow = nullptr;
    std::vector<std::string> navigations;
    std::vector<std::string> opened;
    std::string addressBookResult;
    int addressBookRuns = 0;
    CMainFrame* frame = nullptr;
};

}  // namespace pellora::test
