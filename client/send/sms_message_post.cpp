/*
 * Posts id and text as form fields to the save page; each step runs only after a 0 result, the
 * post is closed in every case, and the first nonzero code or 0 is returned.
 */
#include "client/send/sms_message_post.h"

#include "client/send/view_pages.h"
#include "platform/http_form_post.h"

namespace pellora {

int PostSmsMessage(const std::string& host, int port, const std::string& id,
                   const std::string& escapedText) {
    CHttpFormPost post;
    long status = 0;  // asked for, not looked at
    int rc = post.Connect("SMS", host, port);
    if (rc == 0) rc = post.AddField("m_id", id);
    if (rc == 0) rc = post.AddField("data", escapedText);
    if (rc == 0) rc = post.Send(kSaveSmsPage, &status);
    post.Close();
    return rc;
}

}  // namespace pellora
