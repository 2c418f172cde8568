// Picture sizes read from headers before decoding, and the pixel bound.
#include "client/compose/picture_header.h"

#include <gtest/gtest.h>

namespace pellora {
namespace {

// Builds a minimal JPEG: the start marker, an 18-byte APP0 segment, then a start-of-frame segment
// of length 17 with precision 8, big-endian height and width ending at byte 29, and 10 filler
// bytes.
std::string Jpeg(int width, int height) {
    std::string d = "\xFF\xD8";
    d += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    d += std::string("\xFF\xC0\x00\x11\x08", 5);
    d.push_back(static_cast<char>(height >> 8));
    d.push_back(static_cast<char>(height & 0xFF));
    d.push_back(static_cast<char>(width >> 8));
    d.push_back(static_cast<char>(width & 0xFF));
    d += std::string(10, '\x01');
    return d;
}

TEST(PictureHeader, ReadsTheSizeOfEachFormatAndRefusesWhatItCannotRead) {
    EXPECT_EQ(PictureHeaderSize(Jpeg(640, 480)), (PictureSize{640, 480}));
    // A 14-byte file header, then an info header of size 40 whose height of -16 reads as 16.
    std::string bmp = "BM" + std::string(12, '\0') + std::string("\x28\0\0\0", 4);
    bmp += std::string("\x20\x00\x00\x00\xF0\xFF\xFF\xFF", 8);  // 32 x -16 (top-down)
    EXPECT_EQ(PictureHeaderSize(bmp), (PictureSize{32, 16}));
    // The second directory entry has zero width and height bytes, which ICO reads as 256. The
    // expected size is that entry's, not the first entry's 16x16.
    const std::string ico(
        "\0\0\1\0\2\0\x10\x10\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x00\x00\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 38);
    EXPECT_EQ(PictureHeaderSize(ico), (PictureSize{256, 256}));
    EXPECT_EQ(PictureHeaderSize(std::string("GIF89a\x0A\x00\x05\x00", 10)), (PictureSize{10, 5}));
    EXPECT_EQ(SniffPictureFormat("\x89PNG\r\n"), PictureFormat::Unknown);
    EXPECT_FALSE(PictureHeaderSize(""));
    EXPECT_FALSE(PictureHeaderSize("\xFF\xD8\xFF"));
    const std::string jpeg = Jpeg(10, 10);
    for (std::size_t n = 0; n < 29; ++n) {  // the frame header ends at 29
        EXPECT_FALSE(PictureHeaderSize(jpeg.substr(0, n))) << n;
    }
    // A segment length that points past the data.
    std::string longSegment = jpeg;
    // Byte 4 is the high byte of the APP0 length, so the segment now claims 0x7F10 bytes, far past
    // the 39 that exist.
    longSegment[4] = '\x7F';
    EXPECT_FALSE(PictureHeaderSize(longSegment));
}

TEST(PictureHeader, SixteenMegapixelsIsTheLargestPictureAllowed) {
    // 4096 x 4096 is 16,777,216 pixels. One more column passes that bound, and a zero side is
    // refused.
    EXPECT_TRUE(PictureSizeAllowed({4096, 4096}));
    EXPECT_FALSE(PictureSizeAllowed({4097, 4096}));
    EXPECT_FALSE(PictureSizeAllowed({65535, 65535}));
    EXPECT_FALSE(PictureSizeAllowed({0, 10}));
    EXPECT_TRUE(PictureSizeAllowed({1, 1}));
}

}  // namespace
}  // namespace pellora
