#pragma once
// The upload of an MMS run's pictures before its first record.

#include <string>

#include "client/shell/shared_state.h"

namespace pellora {

class HttpClient;

/// UploadMmsImages: posts through http the picture positions of state that have a path to
/// "/uploadmmsimage.jsp" of host:port (agent "SMS"): "m_id", "imgcount" = imageCount, then
/// "imgfile1".."imgfile3" named id_stamp_0p.jpg. Returns nullptr on success, else the text
/// (UTF-8) of the box that reports why it failed.
const char* UploadMmsImages(HttpClient& http, const SharedState& state, int imageCount,
                            const std::string& stamp, const std::string& host, int port);

}  // namespace pellora
