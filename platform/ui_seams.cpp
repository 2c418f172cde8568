/*
 * Open overwrites any startFolder the caller set with chosen_folder::StartFolder, calls the
 * virtual Show, and passes the first chosen path to chosen_folder::Remember; ChooseOpen builds a
 * one-file request on Open.
 */
#include "platform/ui_seams.h"

#include "platform/chosen_folder.h"

namespace pellora {

std::optional<std::vector<std::string>> FileChooser::Open(FileOpenRequest request) {
    request.startFolder = chosen_folder::StartFolder();
    std::optional<std::vector<std::string>> paths = Show(request);
    if (paths && !paths->empty()) chosen_folder::Remember(paths->front());
    return paths;
}

std::optional<std::string> FileChooser::ChooseOpen(const std::string& title,
                                                   const std::string& filter, OwnerWindow window,
                                                   PatternCase patternCase) {
    FileOpenRequest request;
    request.title = title;
    request.filter = filter;
    request.patternCase = patternCase;
    request.window = window;
    const std::optional<std::vector<std::string>> paths = Open(std::move(request));
    if (!paths) return std::nullopt;
    // A dialog accepted with no path gives an empty string, kept apart from nullopt for a cancel.
    return paths->empty() ? std::string() : paths->front();
}

}  // namespace pellora
