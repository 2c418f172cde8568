#include "platform/wx/wx_waiting_http_client.h"

#include <wx/thread.h>

#include <cstdint>
#include <mutex>

#include "platform/wx/wx_worker_wait.h"

namespace pellora {
namespace {

/// A download's latest progress, noted by the worker and handed on on the window thread.
class LatestProgress {
  public:
    void Note(std::uint64_t received, std::uint64_t total) {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_received = received;
        m_total = total;
        ++m_count;
    }
    /// Hands the latest figures to report when they changed since the last call.
    void Deliver(const DownloadProgress& report) {
        std::uint64_t received = 0;
        std::uint64_t total = 0;
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            if (m_count == m_delivered) return;
            m_delivered = m_count;
            received = m_received;
            total = m_total;
        }
        report(received, total);
    }

  private:
    std::mutex m_lock;
    std::uint64_t m_received = 0;
    std::uint64_t m_total = 0;
    unsigned m_count = 0;
    unsigned m_delivered = 0;
};

}  // namespace

WxWaitingHttpClient::WxWaitingHttpClient(HttpClient& inner) : m_inner(inner) {}

HttpGetResult WxWaitingHttpClient::ReadPage(const PageRequest& request, std::string& reply) {
    if (!wxIsMainThread()) return m_inner.ReadPage(request, reply);
    // The worker works on copies: a handler run during the wait may change what the caller
    // handed in, and the reply reaches the caller only when the wait is over.
    const PageRequest page = request;
    std::string read;
    HttpGetResult result;
    WaitForWorker([&] { result = m_inner.ReadPage(page, read); });
    reply = std::move(read);
    return result;
}

FormPostResult WxWaitingHttpClient::PostForm(const FormPostRequest& request) {
    if (!wxIsMainThread()) return m_inner.PostForm(request);
    const FormPostRequest post = request;
    FormPostResult result;
    WaitForWorker([&] { result = m_inner.PostForm(post); });
    return result;
}

DownloadResult WxWaitingHttpClient::Download(const DownloadRequest& request) {
    if (!wxIsMainThread()) return m_inner.Download(request);
    DownloadRequest download = request;
    LatestProgress latest;
    if (request.progress) {
        download.progress = [&latest](std::uint64_t received, std::uint64_t total) {
            latest.Note(received, total);
        };
    }
    DownloadResult result;
    const auto deliver = [&] {
        if (request.progress) latest.Deliver(request.progress);
    };
    WaitForWorker([&] { result = m_inner.Download(download); }, deliver);
    deliver();  // the last figures before the result
    return result;
}

}  // namespace pellora
