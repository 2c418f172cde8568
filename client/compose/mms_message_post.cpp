/*
 * Builds and sends the form post that saves an MMS message, decides through SaveMmsMessage whether
 * a save may run at all, and maps each outcome to its box text. SaveMmsMessage checks login, body
 * and pictures in that order, and only then calls the post callback with the escaped texts.
 */
#include "client/compose/mms_message_post.h"

#include "client/compose/mms_texts.h"
#include "client/sending/sms_text.h"
#include "platform/http_client.h"

namespace pellora {

int PostMmsMessage(HttpClient& http, const std::string& host, int port, const std::string& id,
                   const std::string& escapedTitle, const std::string& escapedBody,
                   const std::array<PictureSlot, 3>& slots, const std::string& stamp) {
    FormPostRequest post{"SMS",
                         host,
                         port,
                         kSaveMmsPage,
                         {FormField::Text("m_id", id), FormField::Text("title", escapedTitle),
                          FormField::Text("data", escapedBody)}};
    // k counts only filled slots: for slots [a, empty, b], a goes as "img1" named
    // "<id>_<stamp>_1.jpg" and b as "img2" named "<id>_<stamp>_2.jpg".
    int k = 0;
    for (const PictureSlot& slot : slots) {
        if (slot.path.empty()) continue;
        ++k;
        const std::string n = std::to_string(k);
        post.fields.push_back(
            FormField::File("img" + n, id + "_" + stamp + "_" + n + ".jpg", slot.path));
    }
    // The result is the code of the single PostForm call.
    return http.PostForm(post).code;
}

const char* MmsSaveText(MmsSaveOutcome outcome) {
    switch (outcome) {
        case MmsSaveOutcome::NotLoggedIn:
            return mms_texts::kNotLoggedIn;
        case MmsSaveOutcome::NothingToSave:
            return mms_texts::kNothingToSave;
        case MmsSaveOutcome::NoPicture:
            return mms_texts::kNoPicture;
        case MmsSaveOutcome::Failed:
            return mms_texts::kPostFailed;
        case MmsSaveOutcome::Saved:
            break;
    }
    // Saved falls through to here, as does any value the switch does not name.
    return mms_texts::kSaved;
}

MmsSaveOutcome SaveMmsMessage(const MmsSaveInput& input, const MmsPost& post) {
    if (!input.loggedIn) return MmsSaveOutcome::NotLoggedIn;
    // An unedited title still holds its placeholder and goes out empty.
    const std::string title = input.titleEdited ? input.title : std::string();
    // The body is checked before the pictures, so an empty or unedited body reports NothingToSave
    // even when no picture is chosen.
    if (input.body.empty() || !input.bodyEdited) return MmsSaveOutcome::NothingToSave;
    bool any = false;
    for (const PictureSlot& slot : input.slots) any = any || !slot.path.empty();
    if (!any) return MmsSaveOutcome::NoPicture;
    const int rc = post(EscapeSavedMessage(title), EscapeSavedMessage(input.body), input.slots);
    // Any nonzero code from the post counts as Failed.
    return rc == 0 ? MmsSaveOutcome::Saved : MmsSaveOutcome::Failed;
}

}  // namespace pellora
