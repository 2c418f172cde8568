/*
 * Keeps the one list of fuzz targets, which each target file appends to during static
 * initialization.
 */
#include "tests/fuzz/fuzz_registry.h"

namespace pellora::fuzz {

std::vector<RegisteredTarget>& Targets() {
    // A function-local static exists before any file's registration runs, whatever order files
    // initialize in.
    static std::vector<RegisteredTarget> targets;
    return targets;
}

// Returns true so a static bool can hold the call; a name registered twice appears twice.
bool RegisterTarget(const char* name, FuzzBody body) {
    Targets().push_back({name, body});
    return true;
}

}  // namespace pellora::fuzz
