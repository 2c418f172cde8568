// A stand-in fuzz target for the fuzz runner's watchdog check: runs each argument as an input,
// as a fuzzer program notes them, and ends with 0.
#include <cstdint>
#include <cstring>

#include "tests/fuzz/current_input.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        pellora::fuzz::NoteCurrentInput(reinterpret_cast<const std::uint8_t*>(argv[i]),
                                        std::strlen(argv[i]));
    }
    return 0;
}
