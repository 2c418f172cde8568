#pragma once
// The client's main window: menus, toolbar, status bar, the view area, login and logout, and the
// state every other window reads.

#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/shell/login_socket_owner.h"
#include "client/shell/main_frame_state.h"
#include "client/shell/main_view_link.h"
#include "client/shell/shared_state.h"
#include "client/shell/title_format.h"
#include "client/shell/web_browser.h"
#include "platform/message_box.h"

class wxStatusBar;

namespace pellora {

class AsyncSocketFactory;
class CLoginSocket;
class HttpClient;
class CLoginWaitDlg;
class CNoticeDlg;
class CUserInfoDlg;
class CMainFrame;
class LogoPicture;
class ShellToolBar;

/// The main view (form 101) as its factory makes it: its window and the frame's calls into it.
struct MainViewParts {
    wxWindow* window = nullptr;    ///< child of the given parent
    MainViewLink* link = nullptr;  ///< may be nullptr (a view without those calls)
};

/// Makes the main view as a child of parent (the frame itself) for the given frame. Runs
/// after the frame has captured its working folder and version.
using MainViewFactory = std::function<MainViewParts(CMainFrame& frame, wxWindow* parent)>;

/// Runs the address-book dialog modally for the frame and returns when it has ended.
using AddressBookRunner = std::function<void(CMainFrame& frame)>;

/// What the frame uses from outside client/shell. Pointers are not owned and must outlive the
/// frame; empty factories fall back to a placeholder main view, the WebKit browser and no
/// address book.
struct MainFrameServices {
    MessageBoxService* boxes = nullptr;     ///< every box of the frame (required)
    AsyncSocketFactory* sockets = nullptr;  ///< sockets of the login connection (required)
    HttpClient* http = nullptr;             ///< page reads and posts (required)
    MainViewFactory mainView;               ///< form 101
    WebBrowserFactory browser;              ///< browser controls of the web-page windows
    AddressBookRunner addressBook;          ///< command 주소록
    /// Opens an address in the desktop's browser (the logo); empty: the desktop default.
    std::function<void(const std::string& address)> openBrowser;
};

/// The main frame. Public members are the shared state other windows read and write (through
/// SharedState), the editors docked at its edge (through MainFrameState) and the pointers to the
/// modeless windows that may be open.
class CMainFrame : public wxFrame,
                   public SharedState,
                   public LoginSocketOwner,
                   public MainFrameState {
  public:
    /// Fixed outer size of the window.
    static constexpr int kWidth = 850;
    static constexpr int kHeight = 750;

    /// Creates the window (menus, toolbar, status bar, logo, working folder, imgtemp, version,
    /// the main view) hidden; Show() it afterwards. Throws std::invalid_argument when services
    /// lack boxes, sockets or http.
    explicit CMainFrame(MainFrameServices services);
    ~CMainFrame() override;

    /// The application's main frame, or nullptr when none exists.
    static CMainFrame* Get();

    // Modeless windows that may be open (nullptr when closed); each clears its own pointer. The
    // docked editors' m_pLMSEditDlg and m_pMMSEditDlg are MainFrameState's.
    CNoticeDlg* m_pNoticeDlg = nullptr;        ///< the notice window
    CUserInfoDlg* m_pUserInfoDlg = nullptr;    ///< the member-information window
    CLoginWaitDlg* m_pLoginWaitDlg = nullptr;  ///< the login-in-progress window
    CLoginSocket* m_pSocket = nullptr;         ///< the login connection
    LogoPicture* m_pLogo = nullptr;            ///< the logo in the toolbar

    /// Shows the view of form 101, 134, 138 or 140; the previous view is hidden and keeps its
    /// state; a web view loads its page.
    void SwitchView(int formId);
    /// The form id of the active view.
    int ActiveFormId() const { return m_activeForm; }
    /// The window of a form's view, nullptr when not created yet.
    wxWindow* ViewWindow(int formId) const;
    /// The frame's calls into the main view (nullptr for a view without them).
    MainViewLink* MainView() const { return m_mainViewLink; }

    /// Opens the login-in-progress window and the login connection.
    void ConnectServer();
    /// Closes the login connection without any message, if there is one.
    void CloseSocket();
    /// Logs out: main view shown, balance cleared, connection closed, logout title.
    void Logout();
    /// Counts the active reject lists into m_nRejectCount and sets the reject title.
    void LoadRejectCount();
    /// Sets the title to its reject form with the total (also used by the reject-list dialog).
    void SetRejectTitle(int total);
    /// Sets the title to its logout form.
    void SetLogoutTitle();
    /// The current title (UTF-8).
    std::string TitleText() const;
    /// The title forms of this frame.
    const TitleFormat& Titles() const { return m_titles; }

    /// Enables the menu entries and toolbar buttons by the login state (also done when idle).
    void UpdateCommandStates();
    /// Whether the command (client number) is enabled now.
    bool IsCommandEnabled(int command) const;
    /// Carries out a command (client number) as the menu or toolbar would.
    void RunCommand(int command);

    /// The notice window's owner hook: the window is going away.
    void NoticeClosed(CNoticeDlg* dlg);
    /// The member-information window's owner hook: the window is going away.
    void UserInfoClosed(CUserInfoDlg* dlg);

    /// The toolbar.
    ShellToolBar* ToolBar() const { return m_wndToolBar; }
    /// The HTTP client of the frame's windows.
    HttpClient& Http() const;
    /// The browser factory of the web-page windows.
    const WebBrowserFactory& BrowserFactory() const { return m_services.browser; }
    /// The text of the status bar's message pane (UTF-8).
    std::string StatusText() const;
    /// The text of one status-bar pane (0 message, 1 CAP, 2 NUM, 3 SCRL).
    std::string StatusPaneText(int pane) const;
    /// Whether the compose pane's repaint after a restore is still to come.
    bool RestorePending() const { return m_restoreTimer.IsRunning(); }

    // LoginSocketOwner.
    SharedState& State() override { return *this; }
    void CloseLoginWait() override;
    void SetLoginTitle() override;
    void SetServerCloseTitle() override;
    void OnLoginSucceeded() override;
    void RefreshBalance() override;
    void DetachSocket(CLoginSocket& socket) override;
    MessageBoxService& Boxes() override { return *m_services.boxes; }

    // MainFrameState.
    wxWindow& Window() override { return *this; }

  private:
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void CaptureWorkFolder();
    wxWindow* CreateView(int formId);
    void ShowTitle(const std::string& utf8);
    void UpdateIndicators();
    void OpenNotice();
    void OpenUserInfo();
    void OpenHomePage();

    void OnLogin();
    void OnAddressBook();
    void OnViewCommand(int formId);
    void OnAbout();

    void OnMenu(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnIconize(wxIconizeEvent& event);
    void OnRestoreTimer(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void ShowIdleStatus();

    MainFrameServices m_services;
    TitleFormat m_titles;
    std::string m_title;
    ShellToolBar* m_wndToolBar = nullptr;
    wxStatusBar* m_wndStatusBar = nullptr;
    std::map<int, wxWindow*> m_views;
    wxWindow* m_activeView = nullptr;
    int m_activeForm = 0;
    MainViewLink* m_mainViewLink = nullptr;
    wxTimer m_restoreTimer;
};

}  // namespace pellora
