#include "updater/wx/main_frame.h"

#include <wx/display.h>
#include <wx/icon.h>

#include <algorithm>

#include "platform/ui_trace.h"
#include "updater/wx/program_icon.h"
#include "updater/wx/updater_view.h"

namespace pellora::updater {

namespace {

wxPoint FramePosition() {
    const wxSize screen = wxGetDisplaySize();
    return wxPoint(screen.GetWidth() / 2 - kFrameWidth / 2, screen.GetHeight() / 2 - 108);
}

}  // namespace

CMainFrame::CMainFrame(UpdaterServices& services)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8(kFrameCaption), FramePosition(),
              wxSize(kFrameWidth, kFrameHeight),
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX) {
    SetBackgroundColour(*wxWHITE);
    wxIcon icon;
    icon.CopyFromBitmap(ProgramIconBitmap());
    SetIcon(icon);
    m_view = new CPelloraUpdaterView(this, services, [this] { Destroy(); });
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
}

void CMainFrame::ShowAndStart() {
    Show(true);
    // Fit the frame to the form: where the form is smaller than the client area the frame loses
    // the difference; it never grows and its top-left corner stays.
    const wxSize client = GetClientSize();
    const wxSize form = CPelloraUpdaterView::FormSize();
    const wxSize fitted(std::min(client.GetWidth(), form.GetWidth()),
                        std::min(client.GetHeight(), form.GetHeight()));
    if (fitted != client) SetClientSize(fitted);
    m_view->SetSize(GetClientSize());
    Update();
    ui_trace::Window(kFrameCaption);
    m_view->OnInitialUpdate();
}

void CMainFrame::OnClose(wxCloseEvent& event) {
    if (event.CanVeto()) {
        // The run decides: it ends now between two steps, or after the running step.
        event.Veto();
        m_view->OnCloseRequest();
        return;
    }
    m_view->OnCloseRequest();
    Destroy();
}

}  // namespace pellora::updater
