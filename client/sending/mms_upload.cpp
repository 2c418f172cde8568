/*
 * Posts the shared state's MMS pictures as one multipart form to the upload page. A file field is
 * added only for each position that holds a path. The post result becomes a null pointer on
 * success or the text of the failure box.
 */
#include "client/sending/mms_upload.h"

#include "client/sending/send_record_encoder.h"
#include "client/sending/send_texts.h"
#include "platform/http_client.h"

namespace pellora {

const char* UploadMmsImages(HttpClient& http, const SharedState& state, int imageCount,
                            const std::string& stamp, const std::string& host, int port) {
    const std::string* paths[3] = {&state.m_strImagePath1, &state.m_strImagePath2,
                                   &state.m_strImagePath3};
    // With no path in any position nothing is posted and the no-file text is returned.
    if (paths[0]->empty() && paths[1]->empty() && paths[2]->empty()) return send_text::kNoMmsFile;
    FormPostRequest post{"SMS",
                         host,
                         port,
                         "/uploadmmsimage.jsp",
                         {FormField::Text("m_id", state.m_strId),
                          FormField::Text("imgcount", std::to_string(imageCount))}};
    for (int p = 1; p <= 3; ++p) {
        const std::string& path = *paths[p - 1];
        if (path.empty()) continue;
        // Field and file names keep the slot position p, so paths in slots 1 and 3 only post
        // imgfile1 and imgfile3.
        post.fields.push_back(FormField::File("imgfile" + std::to_string(p),
                                              PictureName(state.m_strId, stamp, p), path));
    }
    // Any nonzero code of the post result is reported as an upload failure.
    if (http.PostForm(post).code != 0) return send_text::kUploadFailed;
    return nullptr;
}

}  // namespace pellora
