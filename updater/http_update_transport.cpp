/*
 * Adapts HttpClient to UpdateTransport for one host and port. FetchGateway reads the gateway page
 * up to kGatewayReplyLimit bytes, DownloadClient streams the client into the caller's descriptor
 * under a byte cap with progress and cancelling, and FetchSignature reads the signature into
 * memory up to kSignatureLimit. Page reads count as successful only with a 2xx status. Every
 * failure goes to the update trace; failed downloads and signature reads also reach the UI trace
 * through TraceFailure.
 */
#include "updater/http_update_transport.h"

#include "platform/trace.h"
#include "platform/ui_trace.h"
#include "updater/gateway_reply.h"
#include "updater/update_files.h"

namespace pellora::updater {

namespace {

bool Is2xx(long status) { return status >= 200 && status < 300; }

}  // namespace

HttpUpdateTransport::HttpUpdateTransport(HttpClient& http, std::string host, int port)
    : m_http(http), m_host(std::move(host)), m_port(port) {}

void HttpUpdateTransport::TraceFailure(const char* target, const std::string& error,
                                       long status) const {
    // The UI trace gets just the target and error, while the update trace also names the host,
    // port and HTTP status.
    ui_trace::Event("download", std::string(target) + ": " + error);
    trace::Write(trace::kUpdate, std::string("download of ") + target + " from " + m_host + ":" +
                                     std::to_string(m_port) + " failed: " + error +
                                     ", HTTP status " + std::to_string(status));
}

GatewayAnswer HttpUpdateTransport::FetchGateway() {
    GatewayAnswer answer;
    PageRequest request;
    request.host = m_host;
    request.port = m_port;
    request.target = kGatewayPage;
    request.readSize = kGatewayReplyLimit;
    const HttpGetResult result = m_http.ReadPage(request, answer.body);
    answer.status = result.status;
    // A status outside 200 to 299 fails the answer even when the transfer itself worked; the body
    // and status are still handed back.
    answer.ok = result.ok && Is2xx(result.status);
    if (!answer.ok) {
        trace::Write(trace::kUpdate, std::string("gateway read from ") + m_host + ":" +
                                         std::to_string(m_port) + kGatewayPage +
                                         " failed: HTTP status " + std::to_string(result.status));
    }
    return answer;
}

bool HttpUpdateTransport::DownloadClient(int fd, std::uint64_t maxBytes,
                                         const ProgressSink& progress,
                                         const std::atomic<bool>& cancel) {
    DownloadRequest request;
    request.host = m_host;
    request.port = m_port;
    request.target = kDownloadTarget;
    request.fd = fd;
    request.maxBytes = maxBytes;
    request.cancel = &cancel;
    if (progress) {
        // The client's callback reports the bytes received and a second count; only the received
        // count is passed on.
        request.progress = [&progress](std::uint64_t received, std::uint64_t) {
            progress(received);
        };
    }
    const DownloadResult result = m_http.Download(request);
    // The outcome is exactly what the client's Download reports.
    if (!result.ok) TraceFailure(kDownloadTarget, result.error, result.status);
    return result.ok;
}

// The signature is 64 bytes: it is read into memory, whole or not at all.
std::optional<std::string> HttpUpdateTransport::FetchSignature(const std::atomic<bool>& cancel) {
    // Once cancelled, no request is sent at all.
    if (cancel.load()) return std::nullopt;
    PageRequest request;
    request.host = m_host;
    request.port = m_port;
    request.target = kSignatureTarget;
    request.kind = PageKind::Bytes;
    request.maxBytes = kSignatureLimit;
    std::string signature;
    const HttpGetResult result = m_http.ReadPage(request, signature);
    if (!result.ok || !Is2xx(result.status)) {
        // A truncated read means the body was longer than kSignatureLimit; every other failure is
        // traced as "no signature".
        TraceFailure(kSignatureTarget,
                     result.truncated ? "larger than " + std::to_string(kSignatureLimit) + " bytes"
                                      : "no signature",
                     result.status);
        return std::nullopt;
    }
    return signature;
}

}  // namespace pellora::updater
