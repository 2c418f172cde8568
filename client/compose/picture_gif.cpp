/*
 * Walks a GIF's blocks without decoding pixels. It groups each image (or plain text) with the
 * control and other extensions before it, and reads the group's place, delay and disposal. It can
 * also cut each group out as a GIF of its own. Block lengths come from fixed heads plus sub-block
 * chains, and any block that runs past the data or is not recognised ends the walk.
 */
#include "client/compose/picture_gif.h"

namespace pellora {
namespace {

enum class Kind { Application, Comment, Control, PlainText, Image, Trailer, Unknown };

unsigned Byte(std::string_view data, std::size_t at) {
    return static_cast<unsigned char>(data[at]);
}

unsigned Word(std::string_view data, std::size_t at) {
    // A little-endian 16-bit value, the byte order GIF uses for its numbers.
    return Byte(data, at) | (Byte(data, at + 1) << 8);
}

Kind KindAt(std::string_view data, std::size_t pos) {
    if (pos >= data.size()) return Kind::Unknown;
    const unsigned first = Byte(data, pos);
    if (first == 0x2C) return Kind::Image;
    if (first == 0x3B) return Kind::Trailer;
    if (first != 0x21 || pos + 1 >= data.size()) return Kind::Unknown;
    switch (Byte(data, pos + 1)) {
        case 0xFF:
            return Kind::Application;
        case 0xFE:
            return Kind::Comment;
        case 0xF9:
            return Kind::Control;
        case 0x01:
            return Kind::PlainText;
        default:
            return Kind::Unknown;
    }
}

// Length of the sub-block chain at pos, its end marker included; nullopt when it runs past the
// data.
std::optional<std::size_t> ChainLength(std::string_view data, std::size_t pos) {
    std::size_t length = 0;
    while (true) {
        if (pos >= data.size()) return std::nullopt;
        const std::size_t n = Byte(data, pos);
        // Each sub-block is a length byte followed by that many bytes, and the chain ends with a
        // zero byte; for example, 3 a b c 0 gives 4 + 1 = 5.
        if (n == 0) return length + 1;
        length += n + 1;
        pos += n + 1;
    }
}

// Length of the block at pos; nullopt when it is unrecognised or passes the end of the data.
std::optional<std::size_t> BlockLength(std::string_view data, std::size_t pos, Kind kind) {
    // head counts the bytes before a sub-block chain. A control extension's 8 bytes already
    // include its end marker, so neither it nor the trailer takes a chain.
    std::size_t head = 0;
    switch (kind) {
        case Kind::Application:
            head = 14;
            break;
        case Kind::Comment:
            head = 2;
            break;
        case Kind::Control:
            head = 8;
            break;
        case Kind::PlainText:
            head = 15;
            break;
        case Kind::Image: {
            if (pos + 10 > data.size()) return std::nullopt;
            const unsigned packed = Byte(data, pos + 9);
            // A local colour table of 3 << (n + 1) bytes follows the descriptor when the top bit
            // is set; for example, packed 0x87 adds 768 bytes.
            const std::size_t table = (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0;
            head = 11 + table;
            break;
        }
        case Kind::Trailer:
            head = 1;
            break;
        case Kind::Unknown:
            return std::nullopt;
    }
    std::size_t length = head;
    if (kind != Kind::Control && kind != Kind::Trailer) {
        const auto chain = ChainLength(data, pos + head);
        if (!chain) return std::nullopt;
        length += *chain;
    }
    // Both the head and the chain must lie inside the data.
    if (pos + length > data.size()) return std::nullopt;
    return length;
}

}  // namespace

bool GifWalker::IsGif(std::string_view data) { return data.substr(0, 3) == "GIF"; }

GifWalker::GifWalker(std::string_view data) : m_data(data) {
    if (data.size() >= 10) {
        m_width = static_cast<int>(Word(data, 6));
        m_height = static_cast<int>(Word(data, 8));
    }
    if (data.size() >= 11) {
        const unsigned packed = Byte(data, 10);
        // Uses the same colour-table size rule as an image's local table, read from the screen
        // descriptor's packed byte.
        if (packed & 0x80) m_nColorTableBytes = 3 << ((packed & 7) + 1);
    }
}

std::optional<GifWalker::Group> GifWalker::NextGroup(std::size_t& pos) const {
    // Leading application and comment extensions.
    Kind kind = KindAt(m_data, pos);
    while (kind == Kind::Application || kind == Kind::Comment) {
        const auto length = BlockLength(m_data, pos, kind);
        if (!length) return std::nullopt;
        pos += *length;
        kind = KindAt(m_data, pos);
    }
    Group group;
    group.start = pos;
    if (kind == Kind::Control) {
        if (pos + 8 > m_data.size()) return std::nullopt;
        // Disposal is bits 2 to 4 of the control's packed byte; the delay follows that byte.
        group.place.disposal = (Byte(m_data, pos + 3) >> 2) & 7;
        group.place.delay = Word(m_data, pos + 4);
        while (kind == Kind::Application || kind == Kind::Comment || kind == Kind::Control) {
            const auto length = BlockLength(m_data, pos, kind);
            if (!length) return std::nullopt;
            pos += *length;
            kind = KindAt(m_data, pos);
        }
    }
    // A trailer, an unknown block or a malformed one ends the walk here.
    if (kind != Kind::Image && kind != Kind::PlainText) return std::nullopt;
    const auto length = BlockLength(m_data, pos, kind);
    if (!length) return std::nullopt;
    // Only an image descriptor gives the place; a plain-text group keeps its place at zero.
    if (kind == Kind::Image) {
        group.place.left = static_cast<int>(Word(m_data, pos + 1));
        group.place.top = static_cast<int>(Word(m_data, pos + 3));
        group.place.width = static_cast<int>(Word(m_data, pos + 5));
        group.place.height = static_cast<int>(Word(m_data, pos + 7));
    }
    pos += *length;
    group.end = pos;
    return group;
}

int GifWalker::CountGraphicBlocks() const {
    // Data that ends before the first block yields no groups.
    if (FirstBlock() > m_data.size()) return 0;
    std::size_t pos = FirstBlock();
    int count = 0;
    while (NextGroup(pos)) ++count;
    return count;
}

std::vector<GifFrameCut> GifWalker::CutFrames() const {
    std::vector<GifFrameCut> frames;
    if (FirstBlock() > m_data.size()) return frames;
    std::size_t pos = FirstBlock();
    while (auto group = NextGroup(pos)) {
        GifFrameCut cut = group->place;
        cut.bytes.reserve(FirstBlock() + (group->end - group->start) + 1);
        cut.bytes.append(m_data.substr(0, FirstBlock()));
        cut.bytes.append(m_data.substr(group->start, group->end - group->start));
        // Each cut is the bytes before the first block, then the group, then a trailer byte: a
        // one-frame GIF a decoder can read on its own.
        cut.bytes.push_back('\x3B');
        frames.push_back(std::move(cut));
    }
    return frames;
}

}  // namespace pellora
