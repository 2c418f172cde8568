// The client's entry point: started as its own workbook reader child it reads and ends before
// anything else starts; the single-instance and "/u" decisions run before the toolkit opens a
// display, so the hand-off to the updater needs none.
#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "client/addressbook/addr_book_runner.h"
#include "client/app/pellora2_app.h"
#include "client/compose/lms_editor_factory.h"
#include "client/compose/lms_msg_box_dlg.h"
#include "client/compose/mms_editor_factory.h"
#include "client/compose/mms_image_viewer_factory.h"
#include "client/compose/mms_msg_box_dlg.h"
#include "client/compose/sms_msg_box_dlg.h"
#include "client/compose/special_char_factory.h"
#include "client/rejects/reject_list_dlg.h"
#include "client/shell/main_frame.h"
#include "client/shell/startup_decision.h"
#include "client/view/pellora2_view.h"
#include "platform/curl_http_client.h"
#include "platform/instance_guard.h"
#include "platform/process.h"
#include "platform/shared_heap.h"
#include "platform/system_language.h"
#include "platform/toolkit_backend.h"
#include "platform/ui_seams.h"
#include "platform/version_mark.h"
#include "platform/workbook/child_reader.h"
#include "platform/workbook/reader_child.h"
#include "platform/wx/wx_async_socket.h"
#include "platform/wx/wx_file_chooser.h"
#include "platform/wx/wx_message_box_service.h"
#include "platform/wx/wx_waiting_http_client.h"

// The build's version in the program file itself, where the updater reads it without running
// the program (it never installs an older build over this one).
[[gnu::used]] static constexpr char kPelloraVersionMark[] =
    "\npellora-client-version=" PELLORA_CLIENT_VERSION "\n";
static_assert(std::string_view(kPelloraVersionMark).starts_with(pellora::kVersionMarkPrefix));

namespace {

pellora::WxMessageBoxService g_boxes;
pellora::WxAsyncSocketFactory g_sockets;
pellora::WxFileChooser g_chooser;
pellora::CurlHttpClient g_curl;
// Every request a window makes runs off the window thread.
pellora::WxWaitingHttpClient g_http(g_curl);
pellora::SystemClock g_clock;

/// Tells the user that another instance runs: in a box when a display opens, else on stderr.
void ReportAlreadyRunning(int argc, char** argv) {
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "%s\n", pellora::kAlreadyRunningText);
        return;
    }
    pellora::BoxRequest box;
    box.text = pellora::kAlreadyRunningText;
    g_boxes.Show(box);
    wxEntryCleanup();
}

pellora::MainFrameServices MakeServices() {
    pellora::MainFrameServices services;
    services.boxes = &g_boxes;
    services.sockets = &g_sockets;
    services.http = &g_http;
    services.addressBook = [](pellora::CMainFrame& frame) {
        pellora::RunAddressBook(&frame, frame, frame.Boxes(), frame.Http());
    };
    services.mainView = [](pellora::CMainFrame& frame, wxWindow* parent) {
        pellora::MainViewServices viewServices;
        pellora::LmsEditorServices lmsServices;
        lmsServices.specialChars = pellora::MakeLmsSpecialCharFactory();
        lmsServices.messageBox = pellora::MakeLmsMsgBoxRunner(frame.Boxes());
        viewServices.lmsEditor = pellora::MakeLmsEditorFactory(frame.Boxes(), lmsServices);
        pellora::MmsEditorServices mmsServices;
        mmsServices.imageViewer = pellora::MakeMmsImageViewer();
        mmsServices.specialChars = pellora::MakeMmsSpecialCharFactory();
        mmsServices.messageBox = pellora::MakeMmsMsgBoxRunner(frame.Boxes());
        viewServices.mmsEditor =
            pellora::MakeMmsEditorFactory(frame.Boxes(), g_chooser, mmsServices);
        viewServices.specialChars = pellora::MakeSmsSpecialCharFactory();
        viewServices.smsMessageBox = pellora::MakeSmsMsgBoxRunner();
        viewServices.chooser = &g_chooser;
        viewServices.http = &frame.Http();
        viewServices.sockets = &g_sockets;
        viewServices.clock = &g_clock;
        viewServices.rejectList = [&frame](pellora::MainViewHost& view) {
            pellora::RejectListDlgServices dlg;
            dlg.boxes = &frame.Boxes();
            dlg.chooser = &g_chooser;
            dlg.setRejectTitle = [&frame](int total) { frame.SetRejectTitle(total); };
            return pellora::RunRejectListDlg(&view.Window(), frame, dlg);
        };
        auto* view = new pellora::CPellora2View(parent, frame, frame.Boxes(), viewServices);
        return pellora::MainViewParts{view, view};
    };
    return services;
}

}  // namespace

int main(int argc, char** argv) {
    // The client is its own .xls reader: a child started with the internal argument reads
    // under its limits and ends, before the toolkit, the lock or the own folder.
    if (const std::optional<int> code = pellora::workbook::RunReaderChild(argc, argv)) {
        return *code;
    }
    // Imports run on workers; what they allocate stays in the one heap for the next import.
    pellora::ShareOneHeap();
    const std::string commandLine = pellora::JoinCommandLine(argc, argv);
    // The installation folder is the executable's, whatever folder the client was started from.
    if (!pellora::process::EnterOwnFolder()) std::perror("pellora: own folder");
    pellora::ChooseX11Backend();
    pellora::UseSystemLanguage();
    // Held until the process ends.
    std::optional<pellora::InstanceGuard> guard;
    guard.emplace(pellora::kInstanceLockName);
    switch (pellora::DecideStartup(!guard->Acquired(), commandLine)) {
        case pellora::StartupAction::AlreadyRunning:
            ReportAlreadyRunning(argc, argv);
            return 0;
        case pellora::StartupAction::HandOff:
            // Free the lock first, so the client the updater starts again finds it free.
            guard.reset();
            pellora::process::StartFromOwnFolder(pellora::kUpdaterProgram, {});
            return 0;
        case pellora::StartupAction::Run:
            break;
    }
    // The first .xls import finds its reader child started: a small program of its own that
    // waits for its request at no cost and ends with the client.
    pellora::workbook::PrepareReaderChild(pellora::workbook::ReaderProgramPath());
    wxApp::SetInstance(new pellora::CPellora2App(MakeServices()));
    return wxEntry(argc, argv);
}
