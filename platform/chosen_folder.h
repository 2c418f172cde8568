#pragma once
// Where the open-file dialogs start: the folder the user last chose a file from.

#include <string>

namespace pellora::chosen_folder {

/// The folder of the last file chosen in any open-file dialog of this run; the current
/// directory before the first choice.
std::string StartFolder();

/// Remembers the folder of a chosen file (an absolute or relative path, UTF-8).
void Remember(const std::string& chosenPath);

/// Forgets the remembered folder (tests).
void Forget();

}  // namespace pellora::chosen_folder
