#pragma once
// Saving an MMS title, body and pictures as a saved message on the web server.

#include <array>
#include <functional>
#include <string>

#include "client/sending/send_build_input.h"

namespace pellora {

class HttpClient;

/// The post that saves an MMS message.
inline constexpr const char* kSaveMmsPage = "/setmmsmsg.jsp";

/// Posts through http the escaped title and body and the filled slots' files as a saved MMS
/// message of the user to "/setmmsmsg.jsp" on host:port (fields "m_id", "title", "data", then one
/// file part per filled slot in slot order, numbered k from 1 over the filled slots only: "img<k>"
/// named
/// "<id>_<stamp>_<k>.jpg"). The steps stop at the first that fails. 0 when every step returned
/// 0, else that step's error code.
int PostMmsMessage(HttpClient& http, const std::string& host, int port, const std::string& id,
                   const std::string& escapedTitle, const std::string& escapedBody,
                   const std::array<PictureSlot, 3>& slots, const std::string& stamp);

/// How a save ended.
enum class MmsSaveOutcome { NotLoggedIn, NothingToSave, NoPicture, Failed, Saved };

/// The box text (UTF-8) of a save outcome; the success box has no icon, the others the error one.
const char* MmsSaveText(MmsSaveOutcome outcome);

/// What 메시지저장 reads from the editor and the pane.
struct MmsSaveInput {
    bool loggedIn = false;
    bool titleEdited = false;
    std::string title;  ///< CP949
    bool bodyEdited = false;
    std::string body;  ///< CP949, CR LF line breaks
    std::array<PictureSlot, 3> slots{};
};

/// Posts escaped title, escaped body and the slots; 0 on success.
using MmsPost = std::function<int(const std::string& title, const std::string& body,
                                  const std::array<PictureSlot, 3>& slots)>;

/// The steps of 메시지저장: login, body, pictures, then the post of the escaped texts (the title
/// only when it was edited).
MmsSaveOutcome SaveMmsMessage(const MmsSaveInput& input, const MmsPost& post);

}  // namespace pellora
