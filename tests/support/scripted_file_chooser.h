#pragma once
// An open-file dialog answered from a script, for tests of the windows that ask for files.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui_seams.h"

namespace pellora::test {

/// Answers each dialog with the next scripted answer (a missing answer is a cancel) and keeps
/// every request it was asked, start folder included.
class ScriptedFileChooser : public FileChooser {
  public:
    /// The next dialog chooses path.
    void Answer(const std::string& path) { answers.push_back(std::vector<std::string>{path}); }
    /// The next dialog chooses paths.
    void Answer(const std::vector<std::string>& paths) { answers.push_back(paths); }
    /// The next dialog is cancelled.
    void Cancel() { answers.push_back(std::nullopt); }

    std::deque<std::optional<std::vector<std::string>>> answers;  ///< still to be given
    std::vector<FileOpenRequest> asked;                           ///< every request, in order

  protected:
    std::optional<std::vector<std::string>> Show(const FileOpenRequest& request) override {
        asked.push_back(request);
        if (answers.empty()) return std::nullopt;
        std::optional<std::vector<std::string>> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace pellora::test
