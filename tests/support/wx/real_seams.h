#pragma once
// The real seams of the main view and the main frame, for the window tests that script none of
// them: libcurl on loopback (off the window thread, as the client has it), the toolkit's sockets
// and file dialog, the system clock.

#include "client/shell/main_frame.h"
#include "client/view/main_view_services.h"
#include "platform/ui_seams.h"
#include "platform/wx/wx_async_socket.h"
#include "platform/wx/wx_file_chooser.h"
#include "platform/wx/wx_waiting_http_client.h"
#include "tests/support/shared_curl_http_client.h"

namespace pellora::test {

/// The test program's toolkit sockets.
inline WxAsyncSocketFactory& RealSockets() {
    static WxAsyncSocketFactory sockets;
    return sockets;
}

/// The test program's toolkit file dialog.
inline WxFileChooser& RealChooser() {
    static WxFileChooser chooser;
    return chooser;
}

/// The test program's libcurl client as the client's windows have it: a request of the window
/// thread runs on a worker while the windows wait.
inline HttpClient& SharedWindowHttpClient() {
    static WxWaitingHttpClient client(SharedCurlHttpClient());
    return client;
}

/// services with every seam they lack taken from the test program's real ones.
inline MainViewServices WithRealSeams(MainViewServices services) {
    static SystemClock clock;
    if (!services.http) services.http = &SharedWindowHttpClient();
    if (!services.sockets) services.sockets = &RealSockets();
    if (!services.clock) services.clock = &clock;
    if (!services.chooser) services.chooser = &RealChooser();
    return services;
}

/// services with every seam they lack taken from the test program's real ones.
inline MainFrameServices WithRealSeams(MainFrameServices services) {
    if (!services.http) services.http = &SharedWindowHttpClient();
    if (!services.sockets) services.sockets = &RealSockets();
    return services;
}

}  // namespace pellora::test
