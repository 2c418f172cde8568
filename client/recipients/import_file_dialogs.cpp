/*
 * Fills a FileOpenRequest with the shared title, a filter, the start name and the owner window,
 * then hands it to the chooser. The workbook dialog returns one path; the text dialog asks for
 * several.
 */
#include "client/recipients/import_file_dialogs.h"

#include "client/recipients/import_texts.h"

namespace pellora {
namespace {

FileOpenRequest ImportRequest(const char* filter, OwnerWindow window,
                              const std::string& initialName) {
    FileOpenRequest request;
    request.title = import_texts::kOpenTitle;
    request.filter = filter;
    request.startName = initialName;
    request.window = window;
    return request;
}

}  // namespace

std::optional<std::string> ImportFileDialogs::ChooseWorkbook(FileChooser& chooser,
                                                             OwnerWindow window,
                                                             const std::string& initialName) {
    const auto paths =
        chooser.Open(ImportRequest(import_texts::kWorkbookFilter, window, initialName));
    if (!paths) return std::nullopt;
    // OK with no path gives an empty string rather than nullopt. With several paths, the first is
    // taken.
    return paths->empty() ? std::string() : paths->front();
}

std::optional<std::vector<std::string>> ImportFileDialogs::ChooseTextFiles(
    FileChooser& chooser, OwnerWindow window, const std::string& initialName) {
    FileOpenRequest request = ImportRequest(import_texts::kTextFilter, window, initialName);
    // The chooser's result, nullopt included, is returned unchanged.
    request.multiple = true;
    return chooser.Open(std::move(request));
}

}  // namespace pellora
