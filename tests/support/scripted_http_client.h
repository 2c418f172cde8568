#pragma once
// An HttpClient for tests: records every request and answers what the test scripted.

#include <mutex>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace pellora::test {

/// Answers page reads, posts and downloads from a script, keyed by the request target (one
/// leading "/", query included); a request nothing was scripted for gets no response (status
/// 0, post code 12029). Every request is recorded in order. Safe to use from several threads.
class ScriptedHttpClient : public HttpClient {
  public:
    /// Page reads of target answer body with status (below 400: the read succeeds; 0: no
    /// response, nothing read).
    void AnswerPage(const std::string& target, std::string body, long status = 200);
    /// Posts to path answer code (0: sent) with status.
    void AnswerPost(const std::string& path, int code = 0, long status = 200);
    /// Downloads of target write bytes to the file (or the open file of the request) and succeed (a
    /// 2xx status) or, with another status or more bytes than the request's bound, fail and leave
    /// no file.
    void AnswerDownload(const std::string& target, std::string bytes, long status = 200);

    /// The requests so far, in order.
    std::vector<PageRequest> Pages() const;
    std::vector<FormPostRequest> Posts() const;
    std::vector<DownloadRequest> Downloads() const;

    HttpGetResult ReadPage(const PageRequest& request, std::string& reply) override;
    FormPostResult PostForm(const FormPostRequest& request) override;
    DownloadResult Download(const DownloadRequest& request) override;

  private:
    struct Answer {
        std::string target;
        std::string body;
        long status = 0;
        int code = 0;
    };
    static const Answer* Find(const std::vector<Answer>& answers, const std::string& target);

    mutable std::mutex m_mutex;
    std::vector<Answer> m_pageAnswers, m_postAnswers, m_downloadAnswers;
    std::vector<PageRequest> m_pages;
    std::vector<FormPostRequest> m_posts;
    std::vector<DownloadRequest> m_downloads;
};

/// A post's parts as "name=value" (text) and "name<fileName>path" (file), in order: easy to
/// compare in a test.
std::vector<std::string> DescribeFields(const FormPostRequest& post);

}  // namespace pellora::test
