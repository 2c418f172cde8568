/*
 * Overwrites GDK_BACKEND, as setenv's last argument 1 replaces any user setting.
 */
#include "platform/toolkit_backend.h"

#include <cstdlib>

namespace pellora {

void ChooseX11Backend() { ::setenv(kToolkitBackendVariable, kToolkitBackend, 1); }

}  // namespace pellora
