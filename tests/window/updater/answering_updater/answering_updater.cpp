// The updater program with boxes that answer themselves, for the tests that run it as a process:
// the real application object, only its message-box service replaced.
#include <wx/app.h>

#include <cstdio>
#include <memory>

#include "platform/process.h"
#include "platform/toolkit_backend.h"
#include "tests/support/auto_answer_box_service.h"
#include "updater/wx/updater_app.h"

namespace pellora::test {

/// The updater's application object with the answering box service.
class AnsweringUpdaterApp : public updater::CPelloraUpdaterApp {
  protected:
    std::unique_ptr<MessageBoxService> MakeBoxes() override {
        return std::make_unique<AutoAnswerBoxService>();
    }
};

}  // namespace pellora::test

wxIMPLEMENT_APP_NO_MAIN(pellora::test::AnsweringUpdaterApp);

int main(int argc, char** argv) {
    if (!pellora::process::EnterOwnFolder()) std::perror("pelloraupdater: own folder");
    pellora::ChooseX11Backend();
    return wxEntry(argc, argv);
}
