#pragma once
// Messages of the login connection built byte by byte, as the server sends them.

#include <cstdint>
#include <string>

namespace pellora::test {

/// A 32-bit value as four bytes, most significant first.
inline std::string Int(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>((u >> 16) & 0xFF),
            static_cast<char>((u >> 8) & 0xFF), static_cast<char>(u & 0xFF)};
}

/// One message: the command and the body's length as Ints, then the body.
inline std::string Message(std::int32_t command, const std::string& body) {
    return Int(command) + Int(static_cast<std::int32_t>(body.size())) + body;
}

}  // namespace pellora::test
