#pragma once
// The fuzz targets built into the replay test.

#include <string>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

namespace pellora::fuzz {

/// A target and its name (the name of its corpus and regression folders).
struct RegisteredTarget {
    std::string name;
    FuzzBody body;
};

/// Every target registered so far.
std::vector<RegisteredTarget>& Targets();

}  // namespace pellora::fuzz
