#include "client/shell/web_view_downloads.h"

#include <webkit2/webkit2.h>
#include <wx/webview.h>

#include "platform/ui_trace.h"

namespace pellora {
namespace {

/// Marks a browser context whose downloads are refused already.
constexpr const char* kRefusingKey = "pellora-refuses-downloads";

// The download is cancelled when it asks where to go, before it has a file: nothing is created
// anywhere, and the answer "handled" keeps the default folder from being chosen.
gboolean OnDecideDestination(WebKitDownload* download, gchar*, gpointer) {
    // Cancelled once the question is answered: a download waiting for its destination ends
    // only then.
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* pending = static_cast<WebKitDownload*>(data);
            webkit_download_cancel(pending);
            g_object_unref(pending);
            return G_SOURCE_REMOVE;
        },
        g_object_ref(download));
    ui_trace::Event("web-download", "refused");
    return TRUE;
}

void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
}

}  // namespace

void RefuseWebDownloads(wxWebView* view) {
    if (view == nullptr) return;
    auto* native = static_cast<GObject*>(view->GetNativeBackend());
    if (native == nullptr || !WEBKIT_IS_WEB_VIEW(native)) return;
    WebKitWebContext* context = webkit_web_view_get_context(WEBKIT_WEB_VIEW(native));
    if (context == nullptr || g_object_get_data(G_OBJECT(context), kRefusingKey) != nullptr) return;
    g_object_set_data(G_OBJECT(context), kRefusingKey, GINT_TO_POINTER(1));
    g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
}

}  // namespace pellora
