/*
 * Splits the gateway page's body into a version and a size and reads those pieces.
 * SplitGatewayReply keeps the first 255 bytes, walks the "|"-separated pieces, skips empty ones
 * and cuts each to 9 bytes on CP949 character bounds; the first is the version, and each later one
 * overwrites the size.
 */
#include "updater/gateway_reply.h"

#include <algorithm>

#include "platform/cp949.h"
#include "updater/atoi_rules.h"

namespace pellora::updater {

bool GatewayReply::VersionHasControlByte() const {
    for (unsigned char c : version) {
        // Bytes below 0x20 and DEL count as control bytes.
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

int GatewayReply::SizeValue() const {
    const int value = AtoiSaturated(size);
    // A negative or unreadable size becomes 0.
    return value > 0 ? value : 0;
}

GatewayReply SplitGatewayReply(std::string_view body) {
    const std::string_view kept = body.substr(0, std::min(body.size(), kGatewayReplyLimit));
    GatewayReply reply;
    bool haveVersion = false;
    std::size_t start = 0;
    // Using <= visits the piece after the last "|" too: "1.2||300" gives "1.2", an empty piece
    // that is skipped and "300" as the size.
    while (start <= kept.size()) {
        std::size_t end = kept.find('|', start);
        if (end == std::string_view::npos) end = kept.size();
        const std::string_view piece = kept.substr(start, end - start);
        if (!piece.empty()) {
            std::string cut(cp949::CutBytes(piece, kGatewayPieceLimit));
            if (!haveVersion) {
                reply.version = std::move(cut);
                haveVersion = true;
            } else {
                reply.size = std::move(cut);
            }
        }
        start = end + 1;
    }
    return reply;
}

}  // namespace pellora::updater
