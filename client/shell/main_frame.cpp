/*
 * Main window of the client: it builds the menu from the command table, the toolbar, a four-pane
 * status bar and the work-folder values, then the main view. The other views are made on first
 * use, kept in m_views and swapped by SwitchView. A login runs OnLogin, then the login dialog,
 * then ConnectServer, which opens the wait window and a CLoginSocket; the socket calls back
 * through DetachSocket, CloseLoginWait, OnLoginSucceeded and RefreshBalance. Idle events keep
 * command enablement in step with m_bLogin and the lock-key panes in step with the keyboard.
 * g_mainFrame holds the frame reached by Get.
 */
#include "client/shell/main_frame.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "client/shell/about_dlg.h"
#include "client/shell/artwork.h"
#include "client/shell/charge_money.h"
#include "client/shell/command_table.h"
#include "client/shell/frame_ids.h"
#include "client/shell/login_dlg.h"
#include "client/shell/login_socket.h"
#include "client/shell/login_wait_dlg.h"
#include "client/shell/logo_picture.h"
#include "client/shell/main_view_placeholder.h"
#include "client/shell/notice_dlg.h"
#include "client/shell/reject_list_counter.h"
#include "client/shell/shell_tool_bar.h"
#include "client/shell/user_info_dlg.h"
#include "client/shell/view_reserved.h"
#include "client/shell/view_result.h"
#include "client/shell/web_page_address.h"
#include "client/shell/work_folder.h"
#include "client/widgets/image_tool_button.h"
#include "client/widgets/shell_font.h"
#include "platform/required_service.h"
#include "platform/settings.h"
#include "platform/ui_trace.h"
#include "platform/wx/screen_place.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {

namespace {

// Set by the constructor and cleared by the destructor only while it still points to that frame,
// so destroying an older frame never clears a newer one.
CMainFrame* g_mainFrame = nullptr;

constexpr int kRestoreTimerId = 2;
constexpr int kRestoreDelayMs = 300;
constexpr const char* kIdleText = "준비";
constexpr const char* kExitQuestion = "종료하시겠습니까?";

wxString Utf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

// The frame's parent (none), once every seam of services has been checked: a frame without one
// is not made at all.
wxWindow* ParentWithSeams(const MainFrameServices& services) {
    RequiredService(services.boxes, "MainFrameServices::boxes");
    RequiredService(services.sockets, "MainFrameServices::sockets");
    RequiredService(services.http, "MainFrameServices::http");
    return nullptr;
}

}  // namespace

CMainFrame::CMainFrame(MainFrameServices services)
    : wxFrame(ParentWithSeams(services), wxID_ANY, wxEmptyString, wxDefaultPosition,
              wxSize(kWidth, kHeight), wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX)),
      m_services(std::move(services)),
      m_titles(settings::HomeHost()),
      m_restoreTimer(this, kRestoreTimerId) {
    // Set first, so code run from the constructor's own calls (such as the main-view callback)
    // already finds the frame through Get.
    g_mainFrame = this;
    SetFont(ShellFont());
    const wxIcon icon = artwork::AppIcon();
    if (icon.IsOk()) SetIcon(icon);
    SetSizeHints(wxSize(kWidth, kHeight), wxSize(kWidth, kHeight));
    ShowTitle(m_titles.Created());

    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    CaptureWorkFolder();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_wndToolBar, 0, wxEXPAND);
    SetSizer(sizer);

    // The main view comes last, so it finds the folder and the version in place.
    m_activeView = CreateView(form::kMain);
    m_activeForm = form::kMain;
    // Invariant: only the shown view carries the first-pane id, while m_activeForm remembers its
    // form number; SwitchView gives the hidden view its form number back.
    m_activeView->SetId(WxIdOf(form::kFirstPane));
    m_activeView->Show();
    Layout();

    Bind(wxEVT_MENU, &CMainFrame::OnMenu, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnCloseWindow, this);
    Bind(wxEVT_MOVE, &CMainFrame::OnMove, this);
    Bind(wxEVT_ICONIZE, &CMainFrame::OnIconize, this);
    Bind(wxEVT_TIMER, &CMainFrame::OnRestoreTimer, this, kRestoreTimerId);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    Bind(wxEVT_MENU_HIGHLIGHT, &CMainFrame::OnMenuHighlight, this);
    Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent&) { ShowIdleStatus(); });
    // Sets enablement once for the logged-out state before the first idle event arrives.
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() {
    m_restoreTimer.Stop();
    // The pointer is cleared before Release because Release may delete the socket at once.
    if (m_pSocket) {
        CLoginSocket* socket = m_pSocket;
        m_pSocket = nullptr;
        socket->Release();
    }
    if (g_mainFrame == this) g_mainFrame = nullptr;
}

CMainFrame* CMainFrame::Get() { return g_mainFrame; }

MainFrameState* MainFrameState::Get() { return g_mainFrame; }

HttpClient& CMainFrame::Http() const { return *m_services.http; }

// ---------------------------------------------------------------------------------------------
// Creation

void CMainFrame::BuildMenu() {
    auto* bar = new wxMenuBar;
    std::vector<wxMenu*> popups;
    // One popup per name in kMenuPopups; each command is appended to the popup at its popup index,
    // in the order of kCommands.
    for (std::size_t i = 0; i < kMenuPopups.size(); ++i) popups.push_back(new wxMenu);
    for (const CommandInfo& info : kCommands) {
        popups[info.popup]->Append(WxIdOf(info.id), Utf8(info.menuText), Utf8(info.prompt));
    }
    for (std::size_t i = 0; i < kMenuPopups.size(); ++i)
        bar->Append(popups[i], Utf8(kMenuPopups[i]));
    SetMenuBar(bar);
}

void CMainFrame::BuildToolBar() {
    m_wndToolBar =
        new ShellToolBar(this, WxIdOf(form::kToolBar), [this](const std::string& prompt) {
            if (m_wndStatusBar)
                m_wndStatusBar->SetStatusText(Utf8(prompt.empty() ? kIdleText : prompt), 0);
        });
    m_pLogo = m_wndToolBar->Logo();
    if (m_pLogo) m_pLogo->SetPressCallback([this] { OpenHomePage(); });
}

void CMainFrame::BuildStatusBar() {
    m_wndStatusBar =
        CreateStatusBar(4, wxSTB_SHOW_TIPS | wxSTB_ELLIPSIZE_END | wxFULL_REPAINT_ON_RESIZE,
                        WxIdOf(form::kStatusBar));
    m_wndStatusBar->SetFont(ShellFont());
    // Pane 0 takes all spare width (-1); the three 44-pixel panes hold CAP, NUM and SCRL.
    const int widths[4] = {-1, 44, 44, 44};
    m_wndStatusBar->SetStatusWidths(4, widths);
    SetStatusBarPane(0);
    m_wndStatusBar->SetStatusText(Utf8(kIdleText), 0);
    UpdateIndicators();
}

void CMainFrame::CaptureWorkFolder() {
    m_szWorkDir = CurrentWorkDir();
    m_szEnvPath = EnvPathOf(m_szWorkDir);
    EmptyImageTemp(m_szWorkDir);
    RemoveSaveLeftovers(m_szWorkDir);
    m_szVersion = ReadInstalledVersion(m_szWorkDir);
}

// The main view comes from the mainView callback when one is set and returns a window; otherwise
// it is a placeholder with an empty link, which is why every use of m_mainViewLink checks it for
// null. Each view starts hidden, carries its form number as id, fills the sizer with proportion 1
// and is kept in m_views. An unknown form returns null and adds nothing.
wxWindow* CMainFrame::CreateView(int formId) {
    wxWindow* view = nullptr;
    switch (formId) {
        case form::kMain: {
            MainViewParts parts;
            if (m_services.mainView) parts = m_services.mainView(*this, this);
            if (!parts.window) parts.window = new MainViewPlaceholder(this);
            m_mainViewLink = parts.link;
            view = parts.window;
            break;
        }
        case form::kResults:
            view = new CViewResult(this, m_services.browser, *this);
            break;
        case form::kReserved:
            view = new CViewReserved(this, m_services.browser, *this);
            break;
        case form::kCharge:
            view = new CChargeMoney(this, m_services.browser, *this);
            break;
        default:
            return nullptr;
    }
    view->SetId(formId);
    view->Hide();
    GetSizer()->Add(view, 1, wxEXPAND);
    m_views[formId] = view;
    return view;
}

// ---------------------------------------------------------------------------------------------
// Views

wxWindow* CMainFrame::ViewWindow(int formId) const {
    const auto it = m_views.find(formId);
    return it == m_views.end() ? nullptr : it->second;
}

void CMainFrame::SwitchView(int formId) {
    if (formId == m_activeForm) return;
    wxWindow* view = ViewWindow(formId);
    // A view is made on its first switch and reused afterwards.
    if (!view) view = CreateView(formId);
    if (!view) return;
    wxWindow* old = m_activeView;
    const int oldForm = m_activeForm;
    m_activeView = view;
    m_activeForm = formId;
    view->Show();
    if (old) {
        old->Hide();
        old->SetId(oldForm);
    }
    view->SetId(WxIdOf(form::kFirstPane));
    Layout();
    // After the layout, a results, reserved or charge view loads its page on every switch to it;
    // the main view has no such step.
    if (auto* results = dynamic_cast<CViewResult*>(view)) results->ShowResults();
    if (auto* reserved = dynamic_cast<CViewReserved*>(view)) reserved->ShowReservations();
    if (auto* charge = dynamic_cast<CChargeMoney*>(view)) charge->ShowAccountPage();
}

void CMainFrame::OnViewCommand(int formId) {
    // A view that is shown already is left as it is (its page is not loaded again).
    if (m_activeForm == formId) return;
    SwitchView(formId);
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CMainFrame::IsCommandEnabled(int command) const { return CommandEnabled(command, m_bLogin); }

void CMainFrame::UpdateCommandStates() {
    wxMenuBar* bar = GetMenuBar();
    for (const CommandInfo& info : kCommands) {
        const bool enabled = CommandEnabled(info.id, m_bLogin);
        // Commands without a menu item are skipped, and Enable is called only when the state
        // differs, so the calls made on each idle event usually change nothing.
        if (bar && bar->FindItem(WxIdOf(info.id)) && bar->IsEnabled(WxIdOf(info.id)) != enabled) {
            bar->Enable(WxIdOf(info.id), enabled);
        }
        if (m_wndToolBar) {
            if (ImageToolButton* button = m_wndToolBar->Button(info.id)) {
                if (button->IsEnabled() != enabled) button->Enable(enabled);
            }
        }
    }
}

void CMainFrame::RunCommand(int command) {
    // A disabled command does nothing even when its event still arrives.
    if (!IsCommandEnabled(command)) return;
    // The menu or the button that chose the command no longer has the mouse: the status bar
    // is idle while the command's windows are up and after they have gone.
    ShowIdleStatus();
    switch (command) {
        case cmd::kLogin:
            OnLogin();
            break;
        case cmd::kLogout:
            Logout();
            break;
        case cmd::kSendSms:
            OnViewCommand(form::kMain);
            break;
        case cmd::kResults:
            OnViewCommand(form::kResults);
            break;
        case cmd::kReserved:
            OnViewCommand(form::kReserved);
            break;
        case cmd::kCharge:
            OnViewCommand(form::kCharge);
            break;
        case cmd::kAddressBook:
            OnAddressBook();
            break;
        case cmd::kNotice:
            OpenNotice();
            break;
        case cmd::kUserInfo:
            OpenUserInfo();
            break;
        case cmd::kAppAbout:
            OnAbout();
            break;
        case cmd::kAppExit:
            // A close that can be vetoed, so OnCloseWindow asks before exiting.
            Close(false);
            break;
        default:
            break;
    }
}

void CMainFrame::OnMenu(wxCommandEvent& event) {
    const int command = NumberOfWxId(event.GetId());
    // Ids missing from the command table are passed on to other handlers.
    if (!FindCommand(command)) {
        event.Skip();
        return;
    }
    RunCommand(command);
}

void CMainFrame::OnIdle(wxIdleEvent& event) {
    UpdateCommandStates();
    UpdateIndicators();
    event.Skip();
}

void CMainFrame::ShowIdleStatus() {
    if (m_wndStatusBar) m_wndStatusBar->SetStatusText(Utf8(kIdleText), 0);
}

void CMainFrame::OnMenuHighlight(wxMenuEvent& event) {
    // A menu entry without a prompt shows the idle text.
    const int command = NumberOfWxId(event.GetMenuId());
    const auto info = FindCommand(command);
    if (m_wndStatusBar && info) {
        m_wndStatusBar->SetStatusText(Utf8(info->prompt.empty() ? kIdleText : info->prompt), 0);
        return;
    }
    // wxID_NONE arrives when the highlight leaves all entries, so pane 0 returns to the idle text.
    if (m_wndStatusBar && event.GetMenuId() == wxID_NONE) {
        m_wndStatusBar->SetStatusText(Utf8(kIdleText), 0);
        return;
    }
    event.Skip();
}

void CMainFrame::UpdateIndicators() {
    if (!m_wndStatusBar) return;
    struct Indicator {
        int pane;
        wxKeyCode key;
        const char* text;
    };
    static constexpr Indicator kIndicators[] = {
        {1, WXK_CAPITAL, "CAP"}, {2, WXK_NUMLOCK, "NUM"}, {3, WXK_SCROLL, "SCRL"}};
    // With Caps Lock on, pane 1 shows CAP, otherwise it is empty; a pane is rewritten only when
    // its text changes.
    for (const Indicator& indicator : kIndicators) {
        const wxString text = wxGetKeyState(indicator.key) ? wxString(indicator.text) : wxString();
        if (m_wndStatusBar->GetStatusText(indicator.pane) != text) {
            m_wndStatusBar->SetStatusText(text, indicator.pane);
        }
    }
}

std::string CMainFrame::StatusText() const { return StatusPaneText(0); }

std::string CMainFrame::StatusPaneText(int pane) const {
    // A pane outside the bar's fields gives an empty string; with four fields, pane 4 is out of
    // range.
    if (!m_wndStatusBar || pane < 0 || pane >= m_wndStatusBar->GetFieldsCount()) return {};
    return m_wndStatusBar->GetStatusText(pane).utf8_string();
}

// ---------------------------------------------------------------------------------------------
// Titles

void CMainFrame::ShowTitle(const std::string& utf8) {
    // The UTF-8 text is kept so TitleText returns exactly what was set.
    m_title = utf8;
    SetTitle(Utf8(utf8));
    ui_trace::Title(utf8);
}

std::string CMainFrame::TitleText() const { return m_title; }

void CMainFrame::SetLoginTitle() { ShowTitle(m_titles.LoggedIn(m_strId, m_szVersion)); }

void CMainFrame::SetServerCloseTitle() { ShowTitle(m_titles.ServerClosed()); }

void CMainFrame::SetRejectTitle(int total) {
    ShowTitle(m_titles.RejectCounted(m_strId, m_szVersion, total));
}

void CMainFrame::SetLogoutTitle() { ShowTitle(m_titles.LoggedOut()); }

// ---------------------------------------------------------------------------------------------
// Login and logout

void CMainFrame::OnLogin() {
    // Any running connection is given up first, so a new login never leaves two sockets open.
    CloseSocket();
    CLoginDlg dlg(this, *this, Boxes());
    if (dlg.ShowModal() != wxID_OK) {
        // The attempt that was waiting has just been discarded: its window goes too.
        CloseLoginWait();
        return;
    }
    ConnectServer();
}

void CMainFrame::ConnectServer() {
    // An existing wait window is reused and focused rather than a second one being opened.
    if (m_pLoginWaitDlg) {
        m_pLoginWaitDlg->SetFocus();
    } else {
        // The hook clears the pointer when the window ends through DestroyWindow.
        auto* wait = new CLoginWaitDlg([this] { m_pLoginWaitDlg = nullptr; });
        if (wait->Create(this)) {
            m_pLoginWaitDlg = wait;
            wait->Show();
        } else {
            // If creation fails, the window is deleted without ever being shown, m_pLoginWaitDlg
            // stays null, and the login goes on without it.
            delete wait;
        }
    }
    m_pSocket = new CLoginSocket(*m_services.sockets);
    m_pSocket->SetOwner(this);
    // On failure the wait window closes and the socket is detached and released before the box
    // shows, so the nested box loop sees no socket.
    if (!m_pSocket->Create()) {
        CloseLoginWait();
        CLoginSocket* socket = m_pSocket;
        m_pSocket = nullptr;
        socket->Release();
        BoxRequest box;
        box.text = login_text::kCreateFailed;
        box.caption = login_text::kCaption;
        box.icon = BoxIcon::Error;
        box.owner = "frame";
        box.window = WxOwnerWindow::Of(this);
        Boxes().Show(box);
        return;
    }
    m_pSocket->Connect(settings::ServiceHost(), settings::LoginPort());
}

void CMainFrame::CloseSocket() {
    if (!m_pSocket) return;
    CLoginSocket* socket = m_pSocket;
    m_pSocket = nullptr;
    socket->Release();
}

void CMainFrame::DetachSocket(CLoginSocket& socket) {
    // The pointer is cleared only when it is this socket; an older socket that detaches late
    // leaves a newer one in place.
    if (m_pSocket == &socket) m_pSocket = nullptr;
}

void CMainFrame::CloseLoginWait() {
    if (m_pLoginWaitDlg) m_pLoginWaitDlg->DestroyWindow();
    m_pLoginWaitDlg = nullptr;
}

void CMainFrame::OnLoginSucceeded() {
    if (MainViewLink* view = m_mainViewLink) view->OnRefreshBalance();
    // The count is reset before LoadRejectCount adds to it: 5 from an earlier login becomes 0, a
    // table of 3 then gives a title of 3.
    m_nRejectCount = 0;
    LoadRejectCount();
    if (MainViewLink* view = m_mainViewLink) view->RefreshCallbackList();
    OpenNotice();
}

void CMainFrame::LoadRejectCount() {
    // The counter calls this when the reject table file is missing, showing an error box owned by
    // the frame.
    const RejectListCounter counter([this](const std::string& path) {
        BoxRequest box;
        box.text = RejectFileMissingText(path);
        box.icon = BoxIcon::Error;
        box.owner = "frame";
        box.window = WxOwnerWindow::Of(this);
        Boxes().Show(box);
    });
    m_nRejectCount += counter.Count(RejectTablePath(m_szWorkDir));
    SetRejectTitle(m_nRejectCount);
}

void CMainFrame::RefreshBalance() {
    if (MainViewLink* view = m_mainViewLink) view->OnRefreshBalance();
}

void CMainFrame::Logout() {
    // Returns to the main view, clears its balance, then releases the socket and clears m_bLogin;
    // the next idle event disables the commands that need a login.
    if (m_activeForm != form::kMain) SwitchView(form::kMain);
    if (MainViewLink* view = m_mainViewLink) view->ClearBalance();
    CloseSocket();
    m_bLogin = false;
    SetLogoutTitle();
}

// ---------------------------------------------------------------------------------------------
// Other windows

void CMainFrame::OnAddressBook() {
    if (!m_services.addressBook) return;
    m_services.addressBook(*this);
    // The address-book callback is expected to fill m_strNumbers; when it stays empty the view is
    // not switched.
    if (m_strNumbers.empty()) return;
    if (m_activeForm != form::kMain) SwitchView(form::kMain);
    if (MainViewLink* view = m_mainViewLink) view->ImportAddressBookData(m_strNumbers);
}

void CMainFrame::OpenNotice() {
    // Only one notice window at a time: an open one is raised, and NoticeClosed clears the pointer
    // when that same dialog closes.
    if (m_pNoticeDlg) {
        m_pNoticeDlg->Raise();
        m_pNoticeDlg->SetFocus();
        return;
    }
    m_pNoticeDlg = new CNoticeDlg(this);
    m_pNoticeDlg->Show();
}

void CMainFrame::OpenUserInfo() {
    if (m_pUserInfoDlg) {
        m_pUserInfoDlg->Raise();
        m_pUserInfoDlg->SetFocus();
        return;
    }
    m_pUserInfoDlg = new CUserInfoDlg(this);
    m_pUserInfoDlg->Show();
}

void CMainFrame::NoticeClosed(CNoticeDlg* dlg) {
    if (m_pNoticeDlg == dlg) m_pNoticeDlg = nullptr;
}

void CMainFrame::UserInfoClosed(CUserInfoDlg* dlg) {
    if (m_pUserInfoDlg == dlg) m_pUserInfoDlg = nullptr;
}

void CMainFrame::OnAbout() {
    CAboutDlg dlg(this);
    dlg.ShowModal();
}

void CMainFrame::OpenHomePage() {
    const std::string address = HomePageAddress(settings::HomeHost());
    if (m_services.openBrowser) {
        m_services.openBrowser(address);
        return;
    }
    // The desktop's browser, started with an argument vector (no shell).
    const std::wstring url = Utf8(address).ToStdWstring();
    // An argument vector ending in null is passed as is, so no shell interprets the address.
    const wchar_t* argv[] = {L"xdg-open", url.c_str(), nullptr};
    wxExecute(argv, wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE);
}

// ---------------------------------------------------------------------------------------------
// Docking, restore repaint, closing

void CMainFrame::OnMove(wxMoveEvent& event) {
    event.Skip();
    // The LMS editor is preferred over the MMS one and docked to the frame's right outer edge with
    // tops aligned: a frame at (100, 50) with width 500 puts the editor at (600, 50).
    auto* editor = dynamic_cast<wxTopLevelWindow*>(m_pLMSEditDlg ? m_pLMSEditDlg : m_pMMSEditDlg);
    if (!editor) return;
    const wxRect outer = OuterScreenRect(*this);
    MoveOuterTo(*editor, wxPoint(outer.GetX() + outer.GetWidth(), outer.GetY()));
}

void CMainFrame::OnIconize(wxIconizeEvent& event) {
    event.Skip();
    // Restoring the window while an MMS editor is open starts a one-shot timer that later repaints
    // the compose area.
    if (!event.IsIconized() && m_pMMSEditDlg) m_restoreTimer.StartOnce(kRestoreDelayMs);
}

void CMainFrame::OnRestoreTimer(wxTimerEvent&) {
    m_restoreTimer.Stop();
    if (m_pMMSEditDlg && m_mainViewLink) m_mainViewLink->RepaintCompose();
}

void CMainFrame::OnCloseWindow(wxCloseEvent& event) {
    // A close that can be vetoed asks a yes/no question, and any answer but Yes keeps the frame; a
    // close that cannot be vetoed skips the question.
    if (event.CanVeto()) {
        BoxRequest box;
        box.text = kExitQuestion;
        box.icon = BoxIcon::Error;
        box.buttons = BoxButtons::YesNo;
        box.owner = "frame";
        box.window = WxOwnerWindow::Of(this);
        if (Boxes().Show(box) != BoxResult::Yes) {
            event.Veto();
            return;
        }
    }
    // The logout releases the socket and resets the title before the temporary images are emptied,
    // the editors are closed and the frame is destroyed.
    Logout();
    EmptyImageTemp(m_szWorkDir);
    if (MainViewLink* view = m_mainViewLink) view->CloseEditors();
    Destroy();
}

}  // namespace pellora
