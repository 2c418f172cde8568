#pragma once
// The input a fuzzer program is running, kept where a watchdog outside the process reads it.

#include <cstddef>
#include <cstdint>

namespace pellora::fuzz {

/// Bytes of an input kept; a longer input keeps its first bytes.
inline constexpr std::size_t kCurrentInputCapacity = 1 << 20;

/// Notes the input about to run in the file named by PELLORA_FUZZ_CURRENT_INPUT, mapped shared:
/// a run counter (8 bytes), the input's size (8 bytes) and its bytes, all in the machine's byte
/// order, the counter written last. Without the variable it does nothing. An input equal to
/// PELLORA_FUZZ_STALL_INPUT never returns, as an input that hangs its target would not: the
/// watchdog's own check.
void NoteCurrentInput(const std::uint8_t* data, std::size_t size);

}  // namespace pellora::fuzz
