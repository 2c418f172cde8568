#pragma once
// The open-file dialogs of the recipient imports.

#include <optional>
#include <string>
#include <vector>

class wxWindow;

namespace pellora {

/// The open-file dialogs of 엑셀화일 and 텍스트화일.
class ImportFileDialogs {
  public:
    /// One existing workbook (*.xls, *.xlsx), starting at initialName; nullopt when not OK.
    static std::optional<std::string> ChooseWorkbook(wxWindow* parent,
                                                     const std::string& initialName);

    /// One or more existing text files (*.txt), starting at initialName, in the dialog's order;
    /// nullopt when not OK.
    static std::optional<std::vector<std::string>> ChooseTextFiles(wxWindow* parent,
                                                                   const std::string& initialName);
};

}  // namespace pellora
