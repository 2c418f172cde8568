#include "platform/toolkit_backend.h"

#include <cstdlib>

namespace pellora {

void ChooseX11Backend() {
    const char* chosen = std::getenv(kToolkitBackendVariable);
    if (chosen != nullptr && *chosen != '\0') return;
    ::setenv(kToolkitBackendVariable, kToolkitBackend, 1);
}

}  // namespace pellora
