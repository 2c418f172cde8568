#pragma once
// One fuzz target: a body that takes any bytes. Built alone it is a libFuzzer program; built into
// the replay test it registers itself, so every kept input is replayed by the unit tests.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pellora::fuzz {

/// The body of a fuzz target.
using FuzzBody = void (*)(std::string_view data);

/// Adds a target to the replay test's list; returns true.
bool RegisterTarget(const char* name, FuzzBody body);

}  // namespace pellora::fuzz

#ifdef PELLORA_FUZZER_PROGRAM
#include "tests/fuzz/current_input.h"
#define PELLORA_FUZZ_ENTRY(name)                                                        \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        ::pellora::fuzz::NoteCurrentInput(data, size);                                  \
        FuzzBody_##name(std::string_view(reinterpret_cast<const char*>(data), size));   \
        return 0;                                                                       \
    }
#else
#define PELLORA_FUZZ_ENTRY(name)                            \
    [[maybe_unused]] static const bool kRegistered_##name = \
        ::pellora::fuzz::RegisterTarget(#name, &FuzzBody_##name);
#endif

/// Defines the body of the fuzz target `name`: PELLORA_FUZZ_TARGET(name) { ... uses data ... }
#define PELLORA_FUZZ_TARGET(name)                       \
    static void FuzzBody_##name(std::string_view data); \
    PELLORA_FUZZ_ENTRY(name)                            \
    static void FuzzBody_##name(std::string_view data)
