/*
 * Saves an LMS message with one form post holding the user id and the escaped title and body; the
 * result's code is returned as is.
 */
#include "client/compose/lms_message_post.h"

#include "platform/http_client.h"

namespace pellora {

int PostLmsMessage(HttpClient& http, const std::string& host, int port, const std::string& id,
                   const std::string& escapedTitle, const std::string& escapedBody) {
    return http
        .PostForm({"SMS",
                   host,
                   port,
                   kSaveLmsPage,
                   {FormField::Text("m_id", id), FormField::Text("title", escapedTitle),
                    FormField::Text("data", escapedBody)}})
        .code;
}

}  // namespace pellora
