// Every input kept for a fuzz target (its seed corpus and the crash inputs found so far) runs
// through the target: a kept crash that comes back fails here, in every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fuzz/fuzz_registry.h"

namespace pellora::fuzz {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzReplay, EveryKeptInputRunsThroughItsTarget) {
    ASSERT_FALSE(Targets().empty());
    const std::filesystem::path root = PELLORA_FUZZ_DIR;
    for (const RegisteredTarget& target : Targets()) {
        SCOPED_TRACE(target.name);
        int inputs = 0;
        for (const char* kind : {"corpus", "regressions"}) {
            const std::filesystem::path dir = root / kind / target.name;
            if (!std::filesystem::is_directory(dir)) continue;
            for (const auto& entry : std::filesystem::directory_iterator(dir)) {
                if (!entry.is_regular_file()) continue;
                SCOPED_TRACE(entry.path().string());
                target.body(ReadAll(entry.path()));
                ++inputs;
            }
        }
        // A target without a seed would start its fuzzing from nothing.
        EXPECT_GT(inputs, 0) << "no kept input for " << target.name;
    }
}

}  // namespace
}  // namespace pellora::fuzz
