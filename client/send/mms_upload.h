#pragma once
// The upload of an MMS run's pictures before its first record.

#include <functional>
#include <memory>
#include <string>

#include "client/shell/shared_state.h"

namespace pellora {

/// The calls of a multipart form post that the upload makes (CHttpFormPost's; fakes in tests).
/// Every call returns 0 for success.
class FormPostClient {
  public:
    virtual ~FormPostClient() = default;
    virtual int Connect(const std::string& agent, const std::string& host, int port) = 0;
    virtual int AddField(const std::string& name, const std::string& value) = 0;
    virtual int AddFile(const std::string& name, const std::string& fileName,
                        const std::string& path) = 0;
    /// Posts to path; the status is stored where asked.
    virtual int Send(const std::string& path, long* status) = 0;
};

/// Makes one form post client per upload.
using FormPostFactory = std::function<std::unique_ptr<FormPostClient>()>;

/// A FormPostFactory of CHttpFormPost clients.
FormPostFactory HttpFormPostFactory();

/// UploadMmsImages: posts the picture positions of state that have a path to
/// "/uploadmmsimage.jsp" of host:port (agent "SMS"): "m_id", "imgcount" = imageCount, then
/// "imgfile1".."imgfile3" named id_stamp_0p.jpg. Returns nullptr on success, else the text
/// (UTF-8) of the box that reports why it failed.
const char* UploadMmsImages(FormPostClient& post, const SharedState& state, int imageCount,
                            const std::string& stamp, const std::string& host, int port);

}  // namespace pellora
