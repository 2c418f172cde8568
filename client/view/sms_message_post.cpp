/*
 * Posts the user id and the already escaped text as the form fields "m_id" and "data" to
 * kSaveSmsPage under agent "SMS", and returns only the result's code.
 */
#include "client/view/sms_message_post.h"

#include "client/account/view_pages.h"
#include "platform/http_client.h"

namespace pellora {

int PostSmsMessage(HttpClient& http, const std::string& host, int port, const std::string& id,
                   const std::string& escapedText) {
    return http
        .PostForm({"SMS",
                   host,
                   port,
                   kSaveSmsPage,
                   {FormField::Text("m_id", id), FormField::Text("data", escapedText)}})
        .code;
}

}  // namespace pellora
