#pragma once
// Builds small GIF files byte by byte for tests: a 4-colour global table and frames of palette
// indexes, each with an optional graphic control extension.

#include <cstdint>
#include <string>
#include <vector>

namespace pellora::test {

/// One frame of a test GIF.
struct TestGifFrame {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    std::vector<int> pixels;  ///< palette indexes 0..3, row by row (empty: all 0)
    bool control = true;      ///< with a graphic control extension
    int delay = 0;
    int disposal = 0;
    int transparent = -1;  ///< transparent index, -1 for none
};

/// The palette: 0 white, 1 red, 2 green, 3 blue.
inline std::string TestGif(int width, int height, const std::vector<TestGifFrame>& frames,
                           bool netscapeLoop = true, const std::string& comment = "") {
    std::string out = "GIF89a";
    auto word = [&out](int v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    word(width);
    word(height);
    out.push_back(static_cast<char>(0x81));  // global table of 4 colours
    out.push_back('\0');
    out.push_back('\0');
    out += std::string("\xFF\xFF\xFF\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
    if (netscapeLoop) out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    if (!comment.empty()) {
        out += "\x21\xFE";
        out.push_back(static_cast<char>(comment.size()));
        out += comment;
        out.push_back('\0');
    }
    for (const TestGifFrame& f : frames) {
        if (f.control) {
            out += "\x21\xF9\x04";
            out.push_back(
                static_cast<char>(((f.disposal & 7) << 2) | (f.transparent >= 0 ? 1 : 0)));
            word(f.delay);
            out.push_back(static_cast<char>(f.transparent >= 0 ? f.transparent : 0));
            out.push_back('\0');
        }
        out.push_back('\x2C');
        word(f.left);
        word(f.top);
        word(f.width);
        word(f.height);
        out.push_back('\0');
        out.push_back('\x02');  // minimum code size 2: clear 4, end 5, codes of 3 bits
        // A clear code before every pixel keeps every code 3 bits wide.
        std::vector<int> codes;
        const int count = f.width * f.height;
        for (int n = 0; n < count; ++n) {
            codes.push_back(4);
            codes.push_back(f.pixels.empty() ? 0 : f.pixels[static_cast<std::size_t>(n)]);
        }
        codes.push_back(5);
        std::string data;
        unsigned bits = 0;
        int nbits = 0;
        for (int code : codes) {
            bits |= static_cast<unsigned>(code) << nbits;
            nbits += 3;
            while (nbits >= 8) {
                data.push_back(static_cast<char>(bits & 0xFF));
                bits >>= 8;
                nbits -= 8;
            }
        }
        if (nbits > 0) data.push_back(static_cast<char>(bits & 0xFF));
        for (std::size_t at = 0; at < data.size(); at += 255) {
            const std::string chunk = data.substr(at, 255);
            out.push_back(static_cast<char>(chunk.size()));
            out += chunk;
        }
        out.push_back('\0');
    }
    out.push_back('\x3B');
    return out;
}

/// A frame of one colour.
inline TestGifFrame SolidFrame(int left, int top, int width, int height, int colour, int delay = 0,
                               int disposal = 0) {
    TestGifFrame f;
    f.left = left;
    f.top = top;
    f.width = width;
    f.height = height;
    f.pixels.assign(static_cast<std::size_t>(width * height), colour);
    f.delay = delay;
    f.disposal = disposal;
    return f;
}

}  // namespace pellora::test
