#include "client/app/pellora2_app.h"

#include <wx/image.h>
#include <wx/socket.h>

#include "platform/wx/toolkit_display.h"
#include "platform/wx/wx_window_trace.h"

namespace pellora {

bool CPellora2App::OnInit() {
    // The command line was judged before the toolkit started; "/u" is no toolkit option, so
    // the base class's parser is not run.
    SetAppName("Pellora2");
    SetAppDisplayName("Pellora2");
    TraceToolkitDisplay();
    if (!wxSocketBase::Initialize()) {
        BoxRequest box;
        box.text = "Windows 소켓 초기화에 실패하였습니다.";
        box.caption = "Pellora2";
        box.icon = BoxIcon::Warning;
        m_services.boxes->Show(box);
        return false;
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    InstallWindowTrace();
    auto* frame = new CMainFrame(m_services);
    SetTopWindow(frame);
    frame->Show();
    return true;
}

int CPellora2App::OnExit() {
    RemoveWindowTrace();
    return wxApp::OnExit();
}

}  // namespace pellora
