#include "platform/system_language.h"

#include <clocale>

namespace pellora {

void UseSystemLanguage() {
    // The toolkit looks its texts up in the message catalogues of the messages' locale; the
    // window toolkit leaves the whole locale at "C" unless told.
    std::setlocale(LC_MESSAGES, "");
}

}  // namespace pellora
