// The zip check: every size and offset an archive claims is held against the archive itself and
// against the fixed bounds, before any library reads it.

#include "platform/workbook/zip_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/workbook/hand_xlsx.h"
#include "tests/support/workbook/workbook_fixtures.h"

namespace pellora::workbook {
namespace {

// Position of the central entry (or, with local, the local header) of the named part.
std::size_t Find(const std::string& zip, const std::string& name, bool local) {
    // Local headers and central entries have different signatures, and the name starts after 30
    // fixed bytes in a local header and after 46 in a central entry.
    const std::string signature =
        local ? std::string("PK\x03\x04", 4) : std::string("PK\x01\x02", 4);
    const std::size_t nameAt = local ? 30 : 46;
    // After each signature the search resumes 4 bytes further on, and the first entry whose name
    // matches is returned. If nothing matches, the function throws, so a missing entry fails the
    // test.
    for (std::size_t at = zip.find(signature); at != std::string::npos;
         at = zip.find(signature, at + 4)) {
        if (zip.compare(at + nameAt, name.size(), name) == 0) return at;
    }
    throw std::runtime_error("no entry " + name);
}

// Writes value in little-endian order, low byte first, into the given number of bytes (2 or 4
// here) in place.
void Put(std::string& zip, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) zip[at + i] = static_cast<char>(value >> (8 * i));
}

// Reads little-endian by starting from the highest byte. For example, the bytes 0x34 0x12 read
// with bytes = 2 give 0x1234.
std::uint32_t Get(const std::string& zip, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(zip[at + i]);
    return value;
}

TEST(ZipCheck, EveryClaimIsHeldAgainstTheArchive) {
    test::TempFolder dir;
    const std::string path = dir.File("a.zip");
    // one.xml is 4000 repeated bytes and compresses well. two.xml holds multi-byte UTF-8 text.
    test::WriteZip(path, {{"one.xml", std::string(4000, 'a')}, {"two.xml", "<x>홍길동</x>"}});
    const std::string good = test::ReadAll(path);
    ASSERT_TRUE(ZipLooksSound(good));

    // All later patches use these offsets into the unchanged archive. The last end-of-directory
    // signature marks the end record.
    const std::size_t one = Find(good, "one.xml", false);
    const std::size_t two = Find(good, "two.xml", false);
    const std::size_t localTwo = Find(good, "two.xml", true);
    const std::size_t end = good.rfind(std::string("PK\x05\x06", 4));
    struct Case {
        const char* name;
        std::function<void(std::string&)> patch;
    };
    // Each patch breaks a single claim. Central entries hold flags at +8, method at +10, packed
    // size at +20, unpacked size at +24, comment length at +32 and local offset at +42. Local
    // headers hold sizes at +18 and +22 and the name at +30. The end record holds entry counts at
    // +8 and +10, directory size at +12, directory offset at +16 and comment length at +20.
    const Case cases[] = {
        {"compressed size past the file",
         [&](std::string& z) { Put(z, one + 20, 0xFFFF0000u, 4); }},
        {"compressed size into the next entry",
         [&](std::string& z) { Put(z, one + 20, static_cast<std::uint32_t>(localTwo), 4); }},
        {"unpacked size beyond the deflate ratio",
         [&](std::string& z) { Put(z, one + 24, 0x7FFF0000u, 4); }},
        {"a zip64 size without its zip64 value",
         [&](std::string& z) { Put(z, two + 24, 0xFFFFFFFFu, 4); }},
        {"local header offset past the directory",
         [&](std::string& z) { Put(z, two + 42, 0x7FFF0000u, 4); }},
        {"two entries on one local header",
         [&](std::string& z) {
             Put(z, two + 42, static_cast<std::uint32_t>(Find(z, "one.xml", true)), 4);
         }},
        {"local sizes differ from the central ones",
         [&](std::string& z) { Put(z, localTwo + 22, 1, 4); }},
        {"local name differs", [&](std::string& z) { z[localTwo + 30] = 'T'; }},
        {"encrypted entry", [&](std::string& z) { Put(z, two + 8, 1, 2); }},
        {"unknown method", [&](std::string& z) { Put(z, two + 10, 14, 2); }},
        {"more entries claimed than present",
         [&](std::string& z) {
             Put(z, end + 8, 3, 2);
             Put(z, end + 10, 3, 2);
         }},
        {"entry counts disagree", [&](std::string& z) { Put(z, end + 8, 1, 2); }},
        {"directory size past the end record",
         [&](std::string& z) { Put(z, end + 12, 0xFFFFu, 4); }},
        {"comment length past the file", [&](std::string& z) { Put(z, end + 20, 10, 2); }},
        {"truncated by one byte", [&](std::string& z) { z.pop_back(); }},
        {"no end record", [&](std::string& z) { z.resize(end); }},
    };
    // directory is seeded with one entry before each refused call. This lets the test check that a
    // refused archive leaves the caller's directory as it was, with size 1.
    ZipDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = good;
        c.patch(bad);
        EXPECT_FALSE(ZipLooksSound(bad));
        directory = {{"kept", {}}};
        EXPECT_FALSE(ZipLooksSound(bad, kMaxUnpackedBytes, &directory));
        EXPECT_EQ(directory.size(), 1u) << "a refused archive gives no directory";
    }
    // The total unpacked size is 4000 bytes plus the 16 bytes of two.xml, so a bound of 4000
    // refuses the archive and a bound of 4020 accepts it.
    EXPECT_FALSE(ZipLooksSound(good, 4000)) << "unpacked bytes over the bound";
    EXPECT_TRUE(ZipLooksSound(good, 4000 + 20));
    ASSERT_TRUE(ZipLooksSound(good, kMaxUnpackedBytes, &directory));
    ASSERT_EQ(directory.size(), 2u);
    // Each entry as its local header and central entry give it.
    const std::size_t localOne = Find(good, "one.xml", true);
    const ZipEntryInfo& first = directory.at("one.xml");
    EXPECT_EQ(first.unpacked, 4000u);
    EXPECT_EQ(first.packed, Get(good, one + 20, 4));
    EXPECT_EQ(first.crc, Get(good, one + 16, 4));
    EXPECT_TRUE(first.deflated);
    // The data begins after the 30 fixed header bytes, the 7-byte name "one.xml" and the extra
    // field, whose length the local header gives at +28.
    EXPECT_EQ(first.dataOffset, localOne + 30 + 7 + Get(good, localOne + 28, 2));
    const ZipEntryInfo& second = directory.at("two.xml");
    // The unpacked size counts the UTF-8 bytes, not the characters.
    EXPECT_EQ(second.unpacked, std::string("<x>홍길동</x>").size());
    EXPECT_EQ(second.dataOffset, localTwo + 30 + 7 + Get(good, localTwo + 28, 2));
}

// Writes the value as two little-endian 32-bit halves, low half first.
void Put64(std::string& zip, std::size_t at, std::uint64_t value) {
    Put(zip, at, static_cast<std::uint32_t>(value), 4);
    Put(zip, at + 4, static_cast<std::uint32_t>(value >> 32), 4);
}

TEST(ZipCheck, Zip64RecordsAreReadAndHeldAsTheOthers) {
    // Every size and offset in zip64 extra fields, and the zip64 end records (written by hand).
    const std::string good = test::ReadAll(std::string(PELLORA_SOURCE_DIR) +
                                           "/tests/fixtures/workbooks/forms/zip64_whole.xlsx");
    ZipDirectory directory;
    ASSERT_TRUE(ZipLooksSound(good, kMaxUnpackedBytes, &directory));
    const std::string name = "xl/workbook.xml";
    const std::size_t central = Find(good, name, false);
    const std::size_t local = Find(good, name, true);
    // The central zip64 block: unpacked, packed, local header offset.
    const std::size_t block = central + 46 + name.size();
    // The central extra field must start with header id 1, the zip64 block. The unpacked size
    // follows at +4, the packed size at +12 and the local offset at +20. Only the low 32 bits are
    // compared here.
    ASSERT_EQ(Get(good, block, 2), 1u);
    const ZipEntryInfo& entry = directory.at(name);
    EXPECT_EQ(entry.unpacked, Get(good, block + 4, 4));
    EXPECT_EQ(entry.packed, Get(good, block + 12, 4));
    // The local header's extra field takes 20 bytes here, which is the 4-byte block header plus
    // two 8-byte sizes.
    EXPECT_EQ(entry.dataOffset, local + 30 + name.size() + 20);
    // The locator gives the end record's disk at +4, its offset at +8 and the disk count at +16.
    // The zip64 end record gives entry counts at +24 and +32, the directory size at +40 and the
    // directory offset at +48.
    const std::size_t locator = good.rfind(std::string("PK\x06\x07", 4));
    const std::size_t end64 = good.rfind(std::string("PK\x06\x06", 4));
    ASSERT_NE(locator, std::string::npos);
    ASSERT_NE(end64, std::string::npos);
    struct Case {
        const char* name;
        std::function<void(std::string&)> patch;
    };
    const Case cases[] = {
        {"a local header offset past the file",
         [&](std::string& z) { Put64(z, block + 20, 0xFFFFFFFFFFFF0000ull); }},
        {"a packed size of 2^63", [&](std::string& z) { Put64(z, block + 12, 1ull << 63); }},
        {"a zip64 block longer than its extra field",
         [&](std::string& z) { Put(z, block + 2, 40, 2); }},
        {"a zip64 block too short for its values",
         [&](std::string& z) { Put(z, block + 2, 16, 2); }},
        {"local zip64 sizes that differ",
         [&](std::string& z) { Put64(z, local + 30 + name.size() + 4, 1); }},
        {"a zip64 end record past the locator",
         [&](std::string& z) { Put64(z, locator + 8, locator); }},
        {"a zip64 end record of another signature", [&](std::string& z) { z[end64 + 3] = 7; }},
        {"zip64 entry counts that disagree", [&](std::string& z) { Put64(z, end64 + 24, 1); }},
        {"a zip64 directory past its end record",
         [&](std::string& z) { Put64(z, end64 + 40, 0xFFFFFFFFFFFFull); }},
        {"a zip64 directory offset of 2^64 - 1",
         [&](std::string& z) { Put64(z, end64 + 48, ~0ull); }},
        {"a zip64 end record on another disk", [&](std::string& z) { Put(z, locator + 4, 1, 4); }},
        {"an archive of two disks", [&](std::string& z) { Put(z, locator + 16, 2, 4); }},
        {"zip64 values without their records", [&](std::string& z) { Put(z, locator, 0, 4); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = good;
        c.patch(bad);
        // Every patched archive must be refused.
        EXPECT_FALSE(ZipLooksSound(bad));
    }
    // Only the saturated values are in the zip64 block: here the local header's offset alone.
    const std::string offsets = test::ReadAll(std::string(PELLORA_SOURCE_DIR) +
                                              "/tests/fixtures/workbooks/forms/zip64_offsets.xlsx");
    ASSERT_TRUE(ZipLooksSound(offsets, kMaxUnpackedBytes, &directory));
    // Here the expected data offset adds no local extra bytes, unlike the fixture above.
    EXPECT_EQ(directory.at(name).dataOffset, Find(offsets, name, true) + 30 + name.size());
}

// The bounds hold at their edge and one byte either side, with every other claim of the archive
// kept consistent (central and local headers agree), so that only the bound decides.
TEST(ZipCheck, BoundsHoldAtTheirEdges) {
    test::TempFolder dir;
    const std::string path = dir.File("a.zip");
    const std::string oneText(4000, 'a');
    // Holds the same 16 UTF-8 bytes as the first test, so total is 4016.
    const std::string twoText = "<x>\xED\x99\x8D\xEA\xB8\xB8\xEB\x8F\x99</x>";
    test::WriteZip(path, {{"one.xml", oneText}, {"two.xml", twoText}});
    const std::string good = test::ReadAll(path);
    const std::uint64_t total = oneText.size() + twoText.size();

    // Sets an entry's sizes in its central and its local header.
    const auto sizes = [](std::string& z, const std::string& name, std::uint32_t packed,
                          std::uint32_t unpacked) {
        const std::size_t central = Find(z, name, false);
        const std::size_t local = Find(z, name, true);
        Put(z, central + 20, packed, 4);
        Put(z, central + 24, unpacked, 4);
        Put(z, local + 18, packed, 4);
        Put(z, local + 22, unpacked, 4);
    };
    const std::size_t end = good.rfind(std::string("PK\x05\x06", 4));
    const std::uint32_t dirOffset = Get(good, end + 16, 4);
    const std::size_t one = Find(good, "one.xml", false);
    const std::size_t two = Find(good, "two.xml", false);
    const std::uint32_t onePacked = Get(good, one + 20, 4);
    const std::uint32_t twoPacked = Get(good, two + 20, 4);
    const std::uint32_t twoUnpacked = Get(good, two + 24, 4);
    // Flag bit 3 must be clear so that the local headers carry the real sizes that the patches
    // below change.
    ASSERT_EQ(Get(good, Find(good, "one.xml", true) + 6, 2) & 8, 0u) << "sizes in the headers";
    ASSERT_EQ(Get(good, two + 10, 2), 8u) << "two.xml is deflated";
    // two.xml is the last entry: its data ends where the directory starts.
    ASSERT_EQ(Find(good, "two.xml", true) + 30 + 7 + twoPacked, dirOffset);
    constexpr std::uint32_t kRatio = 1032;  // the most bytes deflate unpacks one byte to

    // Moves the directory by shift bytes (stray bytes before it), keeping every offset true.
    const auto moveDirectory = [&](std::string z, std::size_t shift) {
        z.insert(dirOffset, shift, '\0');
        Put(z, end + shift + 16, dirOffset + static_cast<std::uint32_t>(shift), 4);
        return z;
    };
    // two.xml's local header, copied into the comment of its own central entry (the last one,
    // so the comment ends the directory), with the entry pointing at the copy: a local header
    // inside the central directory.
    const auto localInDirectory = [&] {
        std::string z = good;
        sizes(z, "two.xml", 0, 0);
        std::string copy = z.substr(Find(z, "two.xml", true), 30 + 7);
        const auto at = static_cast<std::uint32_t>(end);
        z.insert(end, copy);
        Put(z, two + 32, static_cast<std::uint32_t>(copy.size()), 2);
        Put(z, two + 42, at, 4);
        Put(z, end + copy.size() + 12, Get(z, end + copy.size() + 12, 4) + copy.size(), 4);
        return z;
    };

    struct Case {
        const char* name;
        std::string zip;
        std::uint64_t maxUnpacked;
        bool sound;
    };
    // With a total of 4016, bounds of 4016 and 4017 pass and a bound of 4015 refuses.
    std::vector<Case> cases = {
        {"unpacked total at the bound", good, total, true},
        {"unpacked total one under the bound", good, total + 1, true},
        {"unpacked total one over the bound", good, total - 1, false},
    };
    for (const auto& [name, extra, sound] :
         std::vector<std::tuple<const char*, std::int64_t, bool>>{
             {"deflate ratio at its edge", 0, true},
             {"deflate ratio one under its edge", -1, true},
             {"deflate ratio one over its edge", 1, false}}) {
        std::string z = good;
        // The unpacked size is set to (packed + 1) × 1032 plus extra. For example, with a packed
        // size of 20 the edge is 21 × 1032 = 21672 bytes, which passes, while 21673 is refused.
        const auto unpacked = static_cast<std::uint32_t>((onePacked + 1) * kRatio + extra);
        sizes(z, "one.xml", onePacked, unpacked);
        cases.push_back({name, z, kMaxUnpackedBytes, sound});
    }
    {
        std::string z = good;
        // One more packed byte would end two.xml's data one byte inside the directory.
        sizes(z, "two.xml", twoPacked + 1, twoUnpacked);
        cases.push_back({"last data one byte into the directory", z, kMaxUnpackedBytes, false});
        cases.push_back({"a byte between the last data and the directory", moveDirectory(good, 1),
                         kMaxUnpackedBytes, true});
        // After one stray byte, packed + 1 ends exactly at the moved directory and passes, while
        // packed + 2 crosses into it and is refused.
        z = moveDirectory(good, 1);
        sizes(z, "two.xml", twoPacked + 1, twoUnpacked);
        cases.push_back({"last data up to the moved directory", z, kMaxUnpackedBytes, true});
        z = moveDirectory(good, 1);
        sizes(z, "two.xml", twoPacked + 2, twoUnpacked);
        cases.push_back(
            {"last data one byte into the moved directory", z, kMaxUnpackedBytes, false});
        cases.push_back(
            {"a local header inside the directory", localInDirectory(), kMaxUnpackedBytes, false});
        // two.xml taken as stored: its packed bytes are all it holds.
        for (const auto& [name, unpacked, sound] :
             std::vector<std::tuple<const char*, std::uint32_t, bool>>{
                 {"stored entry as long unpacked as packed", twoPacked, true},
                 {"stored entry one byte longer unpacked", twoPacked + 1, false},
                 {"stored entry one byte shorter unpacked", twoPacked - 1, false}}) {
            // The method is set to stored (0) in both the central entry and the local header. A
            // stored entry passes only when its unpacked size equals its packed size exactly,
            // neither one byte more nor one byte less.
            z = good;
            Put(z, two + 10, 0, 2);
            Put(z, Find(z, "two.xml", true) + 8, 0, 2);
            sizes(z, "two.xml", twoPacked, unpacked);
            cases.push_back({name, z, kMaxUnpackedBytes, sound});
        }
        // A directory that claims a byte more than its entries take.
        z = good;
        // Inserts one byte before the end record and raises the directory size there (now at end +
        // 1 + 12) by one, so the directory claims a byte that no entry fills.
        z.insert(end, 1, '\0');
        Put(z, end + 1 + 12, Get(good, end + 12, 4) + 1, 4);
        cases.push_back(
            {"directory one byte longer than its entries", z, kMaxUnpackedBytes, false});
        z = good;
        // This packed size makes one.xml's data run one byte past the start of two.xml's local
        // header, while its unpacked size stays true.
        sizes(z, "one.xml", static_cast<std::uint32_t>(Find(good, "two.xml", true) - 30 - 7) + 1,
              static_cast<std::uint32_t>(oneText.size()));
        cases.push_back({"data one byte into the next local header", z, kMaxUnpackedBytes, false});
    }
    for (const Case& c : cases) {
        // Only the verdict is compared, with no directory requested.
        EXPECT_EQ(ZipLooksSound(c.zip, c.maxUnpacked), c.sound) << c.name;
    }
}

TEST(ZipCheck, EntryCountIsBounded) {
    test::TempFolder dir;
    // Python's zipfile module writes the given number of one-byte entries to the file named in the
    // first argument.
    const char* const script =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for i in range(int(sys.argv[2])):\n"
        "        z.writestr('e%d' % i, 'x')\n";
    const std::string most = std::to_string(kMaxZipEntries);
    const std::string tooMany = std::to_string(kMaxZipEntries + 1);
    // Both archives must be written successfully, or the verdicts below would prove nothing.
    // Exactly kMaxZipEntries entries pass, and one more is refused.
    ASSERT_EQ(test::RunPython(script, {dir.File("most.zip"), most}), 0);
    ASSERT_EQ(test::RunPython(script, {dir.File("many.zip"), tooMany}), 0);
    EXPECT_TRUE(ZipLooksSound(test::ReadAll(dir.File("most.zip"))));
    EXPECT_FALSE(ZipLooksSound(test::ReadAll(dir.File("many.zip"))));
}

}  // namespace
}  // namespace pellora::workbook
