// The login connection's framing: any byte stream, cut into pieces at arbitrary points.
#include "client/shell/login_frame_parser.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(login_reply) {
    pellora::login::LoginFrameParser parser;
    // The first byte chooses the piece size, as the socket may deliver any split.
    const std::size_t piece = data.empty() ? 1 : 1 + static_cast<unsigned char>(data[0]) % 64;
    for (std::size_t at = 0; at < data.size(); at += piece) {
        parser.Append(data.substr(at, piece));
        while (auto message = parser.Next()) {
            (void)pellora::login::BodyInt(*message, 0);
            (void)pellora::login::BodyInt(*message, 28);
        }
    }
}
