/*
 * Keeps one list of scripted answers and one list of received requests for each kind of request,
 * all behind one mutex. The Answer* calls append scripts. Each request first records itself, then
 * asks Find for the latest script whose normalized target matches. Page reads and posts copy the
 * script's status and body or code. Download also enforces the request's byte bound and a 2xx
 * status before it writes the body to the request's descriptor or to a file at its path.
 */
#include "tests/support/scripted_http_client.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/http_form_post.h"
#include "platform/http_get.h"

namespace pellora::test {
namespace {

// Loops because write may take only part of the bytes. An interrupted write is retried, and a
// write that fails or writes nothing ends with false.
bool WriteAllTo(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void ScriptedHttpClient::AnswerPage(const std::string& target, std::string body, long status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pageAnswers.push_back({NormalizeTarget(target), std::move(body), status, 0});
}

void ScriptedHttpClient::AnswerPost(const std::string& path, int code, long status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_postAnswers.push_back({NormalizeTarget(path), {}, status, code});
}

void ScriptedHttpClient::AnswerDownload(const std::string& target, std::string bytes, long status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_downloadAnswers.push_back({NormalizeTarget(target), std::move(bytes), status, 0});
}

std::vector<PageRequest> ScriptedHttpClient::Pages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pages;
}

std::vector<FormPostRequest> ScriptedHttpClient::Posts() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_posts;
}

std::vector<DownloadRequest> ScriptedHttpClient::Downloads() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_downloads;
}

const ScriptedHttpClient::Answer* ScriptedHttpClient::Find(const std::vector<Answer>& answers,
                                                           const std::string& target) {
    // Normalized the same way the Answer* calls store their targets, so both sides are compared in
    // one form.
    const std::string wanted = NormalizeTarget(target);
    // A later script for the same target wins.
    for (auto it = answers.rbegin(); it != answers.rend(); ++it) {
        if (it->target == wanted) return &*it;
    }
    return nullptr;
}

HttpGetResult ScriptedHttpClient::ReadPage(const PageRequest& request, std::string& reply) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pages.push_back(request);
    reply.clear();
    HttpGetResult result;
    const Answer* answer = Find(m_pageAnswers, request.target);
    // With no script, the result stays as default-constructed and reply stays empty.
    if (answer == nullptr) return result;
    result.status = answer->status;
    // Only a status from 1 to 399 counts as a successful read. For example, 404 gives ok false,
    // yet the step below still fills reply with the body.
    result.ok = answer->status > 0 && answer->status < 400;
    // A binary page past its bound fails whole, as the real client's does.
    if (request.kind == PageKind::Bytes && answer->body.size() > request.maxBytes) {
        result.ok = false;
        result.truncated = true;
        return result;
    }
    // A status of 0 stands for no response, so reply stays empty.
    if (answer->status > 0) reply = answer->body;
    return result;
}

FormPostResult ScriptedHttpClient::PostForm(const FormPostRequest& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_posts.push_back(request);
    FormPostResult result;
    const Answer* answer = Find(m_postAnswers, request.path);
    if (answer == nullptr) {
        // An unscripted path gets the cannot-connect code and no status.
        result.code = post_error::kCannotConnect;
        return result;
    }
    result.code = answer->code;
    result.status = answer->status;
    return result;
}

DownloadResult ScriptedHttpClient::Download(const DownloadRequest& request) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_downloads.push_back(request);
    DownloadResult result;
    const Answer* answer = Find(m_downloadAnswers, request.target);
    if (answer == nullptr) {
        result.error = "no answer scripted";
        return result;
    }
    result.status = answer->status;
    // A request with an open descriptor is written there. Otherwise the body goes to request.path,
    // and each failure removes that file.
    const bool intoFile = request.fd >= 0;
    // The bound is checked before the status, so an over-large 404 reports the size error. On
    // these failures an open descriptor is left untouched.
    if (answer->body.size() > request.maxBytes) {
        if (!intoFile) std::remove(request.path.c_str());
        result.error = "larger than " + std::to_string(request.maxBytes) + " bytes";
        return result;
    }
    if (answer->status < 200 || answer->status > 299) {
        if (!intoFile) std::remove(request.path.c_str());
        result.error = "HTTP status " + std::to_string(answer->status);
        return result;
    }
    if (intoFile) {
        if (!WriteAllTo(request.fd, answer->body)) {
            result.error = "cannot write the download";
            return result;
        }
        // Called once, after the whole body is written, with the body's size as both arguments.
        if (request.progress) request.progress(answer->body.size(), answer->body.size());
        result.ok = true;
        result.received = answer->body.size();
        return result;
    }
    std::ofstream out(request.path, std::ios::binary | std::ios::trunc);
    out.write(answer->body.data(), static_cast<std::streamsize>(answer->body.size()));
    out.close();
    // Checked after close so that a failure to flush the file counts too.
    if (!out) {
        std::remove(request.path.c_str());
        result.error = "cannot write " + request.path;
        return result;
    }
    result.ok = true;
    result.received = answer->body.size();
    return result;
}

// For example, a text field named a with value b gives a=b, and a file field adds its path after
// name<value>.
std::vector<std::string> DescribeFields(const FormPostRequest& post) {
    std::vector<std::string> out;
    for (const FormField& field : post.fields) {
        out.push_back(field.file ? field.name + "<" + field.value + ">" + field.path
                                 : field.name + "=" + field.value);
    }
    return out;
}

}  // namespace pellora::test
