#pragma once
// The open-file dialogs of the recipient imports.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui_seams.h"

namespace pellora {

/// The open-file dialogs of 엑셀화일 and 텍스트화일, asked through a file chooser.
class ImportFileDialogs {
  public:
    /// One existing workbook (*.xls, *.xlsx), starting at initialName (UTF-8), owned by window;
    /// nullopt when not OK.
    static std::optional<std::string> ChooseWorkbook(FileChooser& chooser, OwnerWindow window,
                                                     const std::string& initialName);

    /// One or more existing text files (*.txt), starting at initialName (UTF-8), owned by
    /// window, in the dialog's order; nullopt when not OK.
    static std::optional<std::vector<std::string>> ChooseTextFiles(FileChooser& chooser,
                                                                   OwnerWindow window,
                                                                   const std::string& initialName);
};

}  // namespace pellora
