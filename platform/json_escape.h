#pragma once
// Escaping of single bytes inside a JSON string.

#include <string>

namespace pellora {

/// Appends c to out as it must stand inside a JSON string: quote, backslash and control bytes
/// escaped, every other byte (bytes of multi-byte characters included) unchanged.
void AppendJsonEscaped(std::string& out, char c);

}  // namespace pellora
