/*
 * Lays out the fixed binary check request and reads the fixed-size check reply. Integers are
 * 32-bit big-endian and texts are zero-terminated, at fixed offsets. Build writes a request whole
 * into a zeroed array; From copies a reply into a zeroed buffer that the accessors then read.
 */
#include "client/sending/send_check.h"

#include <algorithm>
#include <cstring>

namespace pellora {

namespace {

// Writes the most significant byte first: 28 becomes 00 00 00 1C.
void PutInt(std::uint8_t* at, int value) {
    const auto v = static_cast<std::uint32_t>(value);
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

int GetInt(const std::uint8_t* at) {
    const std::uint32_t v = (static_cast<std::uint32_t>(at[0]) << 24) |
                            (static_cast<std::uint32_t>(at[1]) << 16) |
                            (static_cast<std::uint32_t>(at[2]) << 8) | at[3];
    // Values with the top bit set come back negative.
    return static_cast<int>(v);
}

std::string Text(const std::uint8_t* at, std::size_t width) {
    const auto* begin = reinterpret_cast<const char*>(at);
    // A field with no zero byte yields all width bytes.
    const std::size_t n = static_cast<std::size_t>(std::find(begin, begin + width, '\0') - begin);
    return std::string(begin, n);
}

}  // namespace

SendCheckRequest SendCheckRequest::Build(std::string_view id, int kind, int count, int estimate) {
    SendCheckRequest request;
    PutInt(&request.bytes[0], 3);
    PutInt(&request.bytes[4], 28);
    PutInt(&request.bytes[8], kind);
    // Longer ids are cut at 16 bytes; shorter ones leave the rest zero from the value-initialized
    // array.
    std::memcpy(&request.bytes[12], id.data(), std::min<std::size_t>(id.size(), 16));
    PutInt(&request.bytes[28], count);
    PutInt(&request.bytes[32], estimate);
    return request;
}

SendCheckReply SendCheckReply::From(std::string_view data) {
    SendCheckReply reply;
    // Short data leaves the remaining bytes zero; bytes past 48 are ignored.
    std::memcpy(reply.bytes.data(), data.data(), std::min(data.size(), kSize));
    return reply;
}

int SendCheckReply::Type() const { return GetInt(&bytes[0]); }
int SendCheckReply::Result() const { return GetInt(&bytes[8]); }
// The texts follow the integer fields: 4 bytes at 12, 24 at 16 and 8 at 40, ending at byte 48.
std::string SendCheckReply::Text1() const { return Text(&bytes[12], 4); }
std::string SendCheckReply::Text2() const { return Text(&bytes[16], 24); }
std::string SendCheckReply::Text3() const { return Text(&bytes[40], 8); }

}  // namespace pellora
