#include "updater/http_update_transport.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/http_download.h"
#include "platform/http_get.h"
#include "updater/gateway_reply.h"
#include "updater/update_files.h"

namespace pellora::updater {

namespace {

/// Largest signature file read; a real one is 64 bytes.
constexpr std::uint64_t kSignatureLimit = 1024;

/// Downloads target into path, aborting when cancel is set or more than maxBytes arrive.
bool BoundedDownload(const std::string& host, int port, const char* target, const std::string& path,
                     std::uint64_t maxBytes, const ProgressSink& progress,
                     const std::atomic<bool>& cancel) {
    std::atomic<bool> stop{cancel.load()};
    bool tooLong = false;
    const DownloadProgress onProgress = [&](std::uint64_t received, std::uint64_t) {
        if (received > maxBytes) tooLong = true;
        if (tooLong || cancel.load()) stop = true;
        if (progress) progress(received);
    };
    if (stop) return false;
    const DownloadResult result = HttpDownload(host, port, target, path, onProgress, &stop);
    return result.ok && !tooLong && !cancel.load() && result.received <= maxBytes;
}

}  // namespace

HttpUpdateTransport::HttpUpdateTransport(std::string host, int port)
    : host_(std::move(host)), port_(port) {}

GatewayAnswer HttpUpdateTransport::FetchGateway() {
    GatewayAnswer answer;
    const HttpGetResult result =
        HttpGet(host_, kGatewayPage, answer.body, kGatewayReplyLimit, port_);
    answer.status = result.status;
    answer.ok = result.ok && result.status >= 200 && result.status < 300;
    return answer;
}

bool HttpUpdateTransport::DownloadClient(const std::string& path, std::uint64_t maxBytes,
                                         const ProgressSink& progress,
                                         const std::atomic<bool>& cancel) {
    return BoundedDownload(host_, port_, kDownloadTarget, path, maxBytes, progress, cancel);
}

std::optional<std::string> HttpUpdateTransport::FetchSignature(const std::atomic<bool>& cancel) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    std::string path = (folder / "pelloraupdater-sig-XXXXXX").string();
    const int fd = ::mkstemp(path.data());
    if (fd < 0) return std::nullopt;
    ::close(fd);
    std::optional<std::string> signature;
    if (BoundedDownload(host_, port_, kSignatureTarget, path, kSignatureLimit, {}, cancel)) {
        const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (in >= 0) {
            std::string bytes(kSignatureLimit + 1, '\0');
            std::size_t done = 0;
            for (;;) {
                const ssize_t n = ::read(in, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
                if (done == bytes.size()) break;
            }
            ::close(in);
            if (done <= kSignatureLimit) {
                bytes.resize(done);
                signature = std::move(bytes);
            }
        }
    }
    ::unlink(path.c_str());
    return signature;
}

}  // namespace pellora::updater
