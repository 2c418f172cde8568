// A remembered password as Env.cfg may hold it: opening any stored text fails safely.
#include <cstdlib>
#include <string>

#include "platform/protect.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(protected_password) {
    // The user's key lives under the scratch folder, never in the real configuration.
    static const bool configured = [] {
        ::setenv("XDG_CONFIG_HOME", pellora::fuzz::ScratchFolder().c_str(), 1);
        (void)pellora::protect::Protect("seed");
        return true;
    }();
    (void)configured;
    (void)pellora::protect::Unprotect("S1:" + std::string(data));
    (void)pellora::protect::Unprotect(std::string(data));
}
