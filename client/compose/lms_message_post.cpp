#include "client/compose/lms_message_post.h"

#include "platform/http_form_post.h"

namespace pellora {

int PostLmsMessage(const std::string& host, int port, const std::string& id,
                   const std::string& escapedTitle, const std::string& escapedBody) {
    CHttpFormPost post;
    long status = 0;  // asked for, not looked at
    int rc = post.Connect("SMS", host, port);
    if (rc == 0) rc = post.AddField("m_id", id);
    if (rc == 0) rc = post.AddField("title", escapedTitle);
    if (rc == 0) rc = post.AddField("data", escapedBody);
    if (rc == 0) rc = post.Send(kSaveLmsPage, &status);
    post.Close();
    return rc;
}

}  // namespace pellora
