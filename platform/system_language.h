#pragma once
// The language of the toolkit's own texts.

namespace pellora {

/// Makes the toolkit's own dialogs (the file chooser, say) speak the system's language, as
/// the user's locale settings (LC_ALL, LC_MESSAGES, LANG) name it. Only the language of
/// messages follows the system: numbers and characters keep the program's own rules. The
/// program's own texts and buttons are Korean whatever the language.
void UseSystemLanguage();

}  // namespace pellora
