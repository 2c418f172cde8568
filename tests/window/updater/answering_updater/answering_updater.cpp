// The updater program with boxes that answer themselves, for the tests that run it as a process:
// the real application object, only its message-box service replaced. A test may also stop the
// run at one of its moments to act there as someone else on the machine would:
// PELLORA_TEST_PAUSE_AT names the moment ("folder-made" or "checked") and PELLORA_TEST_PAUSE_DIR
// the folder where the run writes MOMENT.ready (holding the path concerned) and then waits until
// the test makes MOMENT.go.
#include <wx/app.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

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

    updater::UpdateHooks MakeHooks() override {
        updater::UpdateHooks hooks;
        const char* at = std::getenv("PELLORA_TEST_PAUSE_AT");
        const char* dir = std::getenv("PELLORA_TEST_PAUSE_DIR");
        if (at == nullptr || dir == nullptr) return hooks;
        const std::string moment = at;
        const std::string folder = dir;
        auto pause = [moment, folder](const std::string& path) {
            std::ofstream(folder + "/" + moment + ".ready.part") << path;
            std::filesystem::rename(folder + "/" + moment + ".ready.part",
                                    folder + "/" + moment + ".ready");
            while (!std::filesystem::exists(folder + "/" + moment + ".go")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        };
        if (moment == "folder-made") hooks.folderMade = pause;
        if (moment == "checked") hooks.checked = pause;
        return hooks;
    }
};

}  // namespace pellora::test

wxIMPLEMENT_APP_NO_MAIN(pellora::test::AnsweringUpdaterApp);

int main(int argc, char** argv) {
    if (!pellora::process::EnterOwnFolder()) std::perror("pelloraupdater: own folder");
    pellora::ChooseX11Backend();
    return wxEntry(argc, argv);
}
