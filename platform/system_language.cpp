#include "platform/system_language.h"

#include <clocale>
#include <initializer_list>

namespace pellora {

void UseSystemLanguage() {
    // The window toolkit leaves the whole locale at "C" unless told. What is only shown follows
    // the user: the toolkit's texts (messages), dates and month and day names (time), the order
    // of names (collation). Numbers and characters stay "C", so that every number the programs
    // write or parse reads the same on every system.
    for (const int category : {LC_MESSAGES, LC_TIME, LC_COLLATE}) std::setlocale(category, "");
}

}  // namespace pellora
