/*
 * Uploads the pictures of an MMS run as one multipart form post and reports failure as the text of
 * a message box. A FormPostClient interface hides the transport. HttpFormPostFactory makes clients
 * that forward each call to a CHttpFormPost. UploadMmsImages makes its calls in a fixed order on
 * the client it is given: connect, fields, files, send. The first call that does not return 0 ends
 * the upload.
 */
#include "client/send/mms_upload.h"

#include "client/send/send_record_encoder.h"
#include "client/send/send_texts.h"
#include "platform/http_form_post.h"

namespace pellora {

namespace {

// This adapter owns its CHttpFormPost and returns that object's codes unchanged, so 0 still means
// success.
class HttpFormPostClient : public FormPostClient {
  public:
    int Connect(const std::string& agent, const std::string& host, int port) override {
        return m_post.Connect(agent, host, port);
    }
    int AddField(const std::string& name, const std::string& value) override {
        return m_post.AddField(name, value);
    }
    int AddFile(const std::string& name, const std::string& fileName,
                const std::string& path) override {
        return m_post.AddFile(name, fileName, path);
    }
    int Send(const std::string& path, long* status) override { return m_post.Send(path, status); }
    // The connection is closed when the client is destroyed, including after an early return in
    // UploadMmsImages.
    ~HttpFormPostClient() override { m_post.Close(); }

  private:
    CHttpFormPost m_post;
};

}  // namespace

FormPostFactory HttpFormPostFactory() {
    // Each call of the factory makes a new, unconnected client.
    return [] { return std::make_unique<HttpFormPostClient>(); };
}

const char* UploadMmsImages(FormPostClient& post, const SharedState& state, int imageCount,
                            const std::string& stamp, const std::string& host, int port) {
    const std::string* paths[3] = {&state.m_strImagePath1, &state.m_strImagePath2,
                                   &state.m_strImagePath3};
    // With no picture path set, nothing is connected and the no-file text is returned.
    if (paths[0]->empty() && paths[1]->empty() && paths[2]->empty()) return send_text::kNoMmsFile;
    if (post.Connect("SMS", host, port) != 0) return send_text::kUploadFailed;
    if (post.AddField("m_id", state.m_strId) != 0 ||
        post.AddField("imgcount", std::to_string(imageCount)) != 0) {
        return send_text::kUploadFailed;
    }
    // Field numbers follow the picture's slot, not the count of files sent. If only image 2 has a
    // path, the one file goes as "imgfile2".
    for (int p = 1; p <= 3; ++p) {
        const std::string& path = *paths[p - 1];
        if (path.empty()) continue;
        if (post.AddFile("imgfile" + std::to_string(p), PictureName(state.m_strId, stamp, p),
                         path) != 0) {
            return send_text::kUploadFailed;
        }
    }
    long status = 0;
    // Success rests on Send's return value alone. The HTTP status is read into status, and nothing
    // here checks it.
    if (post.Send("/uploadmmsimage.jsp", &status) != 0) return send_text::kUploadFailed;
    return nullptr;
}

}  // namespace pellora
