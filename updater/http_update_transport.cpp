#include "updater/http_update_transport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/http_download.h"
#include "platform/http_get.h"
#include "platform/trace.h"
#include "platform/ui_trace.h"
#include "updater/gateway_reply.h"
#include "updater/update_files.h"

namespace pellora::updater {

namespace {

/// Downloads target into path, streaming it, cut at maxBytes; aborted when cancel is set.
bool BoundedDownload(const std::string& host, int port, const char* target, const std::string& path,
                     std::uint64_t maxBytes, const ProgressSink& progress,
                     const std::atomic<bool>& cancel) {
    const DownloadProgress onProgress = [&progress](std::uint64_t received, std::uint64_t) {
        if (progress) progress(received);
    };
    const DownloadResult result =
        HttpDownload(host, port, target, path, onProgress, &cancel, maxBytes);
    if (!result.ok) {
        ui_trace::Event("download", std::string(target) + ": " + result.error);
        trace::Write(trace::kUpdate, std::string("download of ") + target + " from " + host + ":" +
                                         std::to_string(port) + " failed: " + result.error +
                                         ", HTTP status " + std::to_string(result.status));
    }
    return result.ok;
}

}  // namespace

HttpUpdateTransport::HttpUpdateTransport(std::string host, int port)
    : m_host(std::move(host)), m_port(port) {}

GatewayAnswer HttpUpdateTransport::FetchGateway() {
    GatewayAnswer answer;
    const HttpGetResult result =
        HttpGet(m_host, kGatewayPage, answer.body, kGatewayReplyLimit, m_port);
    answer.status = result.status;
    answer.ok = result.ok && result.status >= 200 && result.status < 300;
    if (!answer.ok) {
        trace::Write(trace::kUpdate, std::string("gateway read from ") + m_host + ":" +
                                         std::to_string(m_port) + kGatewayPage +
                                         " failed: HTTP status " + std::to_string(result.status));
    }
    return answer;
}

bool HttpUpdateTransport::DownloadClient(const std::string& path, std::uint64_t maxBytes,
                                         const ProgressSink& progress,
                                         const std::atomic<bool>& cancel) {
    return BoundedDownload(m_host, m_port, kDownloadTarget, path, maxBytes, progress, cancel);
}

std::optional<std::string> HttpUpdateTransport::FetchSignature(const std::atomic<bool>& cancel) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    std::string path = (folder / "pelloraupdater-sig-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0) {
        trace::Write(trace::kUpdate,
                     "no temporary file for the signature: " + std::string(std::strerror(errno)));
        return std::nullopt;
    }
    ::close(fd);
    std::optional<std::string> signature;
    if (BoundedDownload(m_host, m_port, kSignatureTarget, path, kSignatureLimit, {}, cancel)) {
        const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (in >= 0) {
            std::string bytes(kSignatureLimit, '\0');
            std::size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::read(in, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            ::close(in);
            bytes.resize(done);
            signature = std::move(bytes);
        }
    }
    ::unlink(path.c_str());
    return signature;
}

}  // namespace pellora::updater
