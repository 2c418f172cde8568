#pragma once
// The language, dates and name order of the toolkit's own dialogs.

namespace pellora {

/// Makes what the programs only show follow the system, as the user's locale settings
/// (LC_ALL, LC_MESSAGES, LC_TIME, LC_COLLATE, LANG) name it: the language of the toolkit's own
/// dialogs (the file chooser, say), their dates and month and day names and the order of the
/// names they list. Numbers and characters keep the "C" rules, so that every number written or
/// parsed is the same on every system. The program's own texts and buttons are Korean
/// whatever the language.
void UseSystemLanguage();

}  // namespace pellora
