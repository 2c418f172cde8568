// Unpacking an entry: exactly its size and checksum or nothing, in steps that are reported, into
// a buffer that the next entry reuses.

#include "platform/workbook/zip_unpack.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace pellora::workbook {
namespace {

// Raw deflate of text, as a zip entry holds it.
std::string Deflate(const std::string& text) {
    // Zero-initialising the stream leaves zalloc, zfree and opaque null, so zlib uses its default
    // allocator.
    z_stream z{};
    // Negative window bits make raw deflate with no zlib header or trailer, the form a zip entry
    // stores; level 6 and memLevel 8 are ordinary settings.
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound is an upper bound for the whole input, so one deflate call with Z_FINISH has
    // room to finish and return Z_STREAM_END.
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Trims the bound-sized buffer to the bytes deflate actually wrote.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The entry's checksum is the CRC-32 of the unpacked text, started from 0.
std::uint32_t Crc(const std::string& text) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size())));
}

// An archive of some leading bytes and the entry's packed bytes, and the entry.
struct Packed {
    std::string archive;
    ZipEntryInfo entry;
};

// Lays out "PK-header" (9 bytes), the entry's bytes, then "trailing bytes", so dataOffset is 9 and
// packed excludes the tail. Unpack must read exactly packed bytes from dataOffset, not up to the
// archive's end. A stored entry has packed equal to unpacked.
Packed Pack(const std::string& text, bool deflated) {
    Packed p;
    p.archive = "PK-header";
    const std::string data = deflated ? Deflate(text) : text;
    p.entry.dataOffset = p.archive.size();
    p.archive += data + "trailing bytes";
    p.entry.packed = data.size();
    p.entry.unpacked = text.size();
    p.entry.crc = Crc(text);
    p.entry.deflated = deflated;
    return p;
}

// Appends row tags until the text reaches bytes, so the result is at least bytes long and
// overshoots by less than one tag.
std::string Big(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) text += "<row r=\"" + std::to_string(i) + "\"/>";
    return text;
}

TEST(ZipUnpack, UnpacksExactlyTheEntry) {
    // Three whole report steps plus 5 bytes leave a partial fourth step, which is why at least
    // four reports are expected below.
    const std::string text = Big(3 * UnpackBuffer::kReportStep + 5);
    for (const bool deflated : {true, false}) {
        SCOPED_TRACE(deflated ? "deflated" : "stored");
        const Packed p = Pack(text, deflated);
        UnpackBuffer buffer;
        std::vector<std::uint64_t> reports;
        ASSERT_TRUE(
            buffer.Unpack(p.archive, p.entry, [&](std::uint64_t n) { reports.push_back(n); }));
        EXPECT_EQ(buffer.View(), text);
        // Only the deflated entry is held to a number of reports; for the stored one only the
        // bytes are checked.
        if (deflated) {
            ASSERT_GE(reports.size(), 4u) << "one report a step";
            // A first report below the total shows progress arrives during unpacking, not only
            // once at the end.
            EXPECT_LT(reports.front(), text.size()) << "reported while it unpacks";
            EXPECT_EQ(reports.back(), text.size());
            for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i], reports[i - 1]);
        }
    }
}

TEST(ZipUnpack, DamageGivesNothing) {
    const std::string text = Big(200'000);
    struct Case {
        const char* name;
        void (*spoil)(Packed&);
    };
    // Each case spoils one field or byte of an otherwise valid deflated entry. "claims fewer
    // bytes" must fail rather than truncate. "packed bytes past the archive" runs 9 bytes beyond
    // the end because dataOffset is 9.
    const Case cases[] = {
        {"checksum", [](Packed& p) { p.entry.crc ^= 1; }},
        {"claims more bytes", [](Packed& p) { p.entry.unpacked += 1; }},
        {"claims fewer bytes", [](Packed& p) { p.entry.unpacked -= 1; }},
        {"packed bytes cut short", [](Packed& p) { p.entry.packed /= 2; }},
        {"packed bytes past the archive", [](Packed& p) { p.entry.packed = p.archive.size(); }},
        {"data past the archive", [](Packed& p) { p.entry.dataOffset = p.archive.size() + 1; }},
        {"a flipped packed byte",
         [](Packed& p) { p.archive[p.entry.dataOffset + p.entry.packed / 2] ^= 0x55; }},
        {"stored with another size",
         [](Packed& p) {
             // A stored entry copies its bytes as they are, so an unpacked size different from
             // packed cannot be met.
             p.entry.deflated = false;
             p.entry.unpacked = p.entry.packed + 1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Packed p = Pack(text, true);
        c.spoil(p);
        UnpackBuffer buffer;
        // A successful unpack of another entry fills the buffer first, so the emptiness check
        // below also shows that a failure drops what the buffer held before.
        ASSERT_TRUE(buffer.Unpack(Pack("before", true).archive, Pack("before", true).entry));
        EXPECT_FALSE(buffer.Unpack(p.archive, p.entry));
        EXPECT_TRUE(buffer.View().empty()) << "nothing of the damaged entry, nor of the one before";
    }
}

TEST(ZipUnpack, TheBufferServesEveryEntry) {
    const std::string large = Big(500'000), small = Big(1000);
    const Packed a = Pack(large, true), b = Pack(small, true);
    UnpackBuffer buffer;
    ASSERT_TRUE(buffer.Unpack(a.archive, a.entry));
    // Records where the storage sits after the largest entry has been unpacked.
    const char* place = buffer.View().data();
    ASSERT_TRUE(buffer.Unpack(b.archive, b.entry));
    EXPECT_EQ(buffer.View(), small);
    // The small entry fits in the capacity the large one left, so the data pointer does not move.
    EXPECT_EQ(buffer.View().data(), place) << "a smaller entry reuses the buffer";
    ASSERT_TRUE(buffer.Unpack(a.archive, a.entry));
    EXPECT_EQ(buffer.View(), large);
    // The large entry unpacked again still fits the capacity it grew earlier.
    EXPECT_EQ(buffer.View().data(), place);
    // Release gives the storage back and leaves the view empty.
    buffer.Release();
    EXPECT_TRUE(buffer.View().empty());
}

}  // namespace
}  // namespace pellora::workbook
