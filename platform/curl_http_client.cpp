/*
 * Implements HttpClient by passing each request's fields to the shared GET, form-post and download
 * helpers. It keeps no state between calls, so every call works only from its request.
 */
#include "platform/curl_http_client.h"

#include "platform/http_download.h"
#include "platform/http_form_post.h"
#include "platform/http_get.h"
#include "platform/trace.h"

namespace pellora {

HttpGetResult CurlHttpClient::ReadPage(const PageRequest& request, std::string& reply) {
    // The reply is filled by HttpGet; the request's read size, kind and byte limit pass through
    // unchanged.
    return HttpGet(request.host, request.target, reply, request.readSize, request.port,
                   request.kind, request.maxBytes);
}

FormPostResult CurlHttpClient::PostForm(const FormPostRequest& request) {
    FormPostResult result;
    CHttpFormPost post;
    result.code = post.Connect(request.agent, request.host, request.port);
    for (const FormField& field : request.fields) {
        // The first part that does not return success stops the loop; its code becomes the result,
        // and the later fields are not added.
        if (result.code != post_error::kSuccess) break;
        result.code = field.file ? post.AddFile(field.name, field.value, field.path)
                                 : post.AddField(field.name, field.value);
    }
    if (result.code == post_error::kSuccess) {
        // The request is sent only when the connection and every part succeeded; status and reply
        // are filled by Send.
        result.code = post.Send(request.path, &result.status, &result.reply);
    } else {
        // The send traces its own failures; a step before it is traced here.
        trace::Write(trace::kHttp, "POST " + request.host + ":" + std::to_string(request.port) +
                                       trace::PathOnly(request.path) +
                                       " not sent: a part was refused with code " +
                                       std::to_string(result.code));
    }
    // Close runs on success and failure alike, after Send or after the refused step.
    post.Close();
    return result;
}

DownloadResult CurlHttpClient::Download(const DownloadRequest& request) {
    // A non-negative descriptor means the body is written into that open file; otherwise it is
    // written to request.path.
    if (request.fd >= 0) {
        return HttpDownloadInto(request.host, request.port, request.target, request.fd,
                                request.progress, request.cancel, request.maxBytes,
                                request.userAgent);
    }
    return HttpDownload(request.host, request.port, request.target, request.path, request.progress,
                        request.cancel, request.maxBytes, request.userAgent);
}

}  // namespace pellora
