// The zip check: every size and offset an archive claims is held against the archive itself and
// against the fixed bounds, before any library reads it.

#include "platform/workbook/zip_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/workbook/hand_xlsx.h"
#include "tests/support/workbook/workbook_fixtures.h"

namespace pellora::workbook {
namespace {

// Position of the central entry (or, with local, the local header) of the named part.
std::size_t Find(const std::string& zip, const std::string& name, bool local) {
    const std::string signature =
        local ? std::string("PK\x03\x04", 4) : std::string("PK\x01\x02", 4);
    const std::size_t nameAt = local ? 30 : 46;
    for (std::size_t at = zip.find(signature); at != std::string::npos;
         at = zip.find(signature, at + 4)) {
        if (zip.compare(at + nameAt, name.size(), name) == 0) return at;
    }
    throw std::runtime_error("no entry " + name);
}

void Put(std::string& zip, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) zip[at + i] = static_cast<char>(value >> (8 * i));
}

TEST(ZipCheck, EveryClaimIsHeldAgainstTheArchive) {
    test::TempFolder dir;
    const std::string path = dir.File("a.zip");
    test::WriteZip(path, {{"one.xml", std::string(4000, 'a')}, {"two.xml", "<x>홍길동</x>"}});
    const std::string good = test::ReadAll(path);
    ASSERT_TRUE(ZipLooksSound(good));

    const std::size_t one = Find(good, "one.xml", false);
    const std::size_t two = Find(good, "two.xml", false);
    const std::size_t localTwo = Find(good, "two.xml", true);
    const std::size_t end = good.rfind(std::string("PK\x05\x06", 4));
    struct Case {
        const char* name;
        std::function<void(std::string&)> patch;
    };
    const Case cases[] = {
        {"compressed size past the file",
         [&](std::string& z) { Put(z, one + 20, 0xFFFF0000u, 4); }},
        {"compressed size into the next entry",
         [&](std::string& z) { Put(z, one + 20, static_cast<std::uint32_t>(localTwo), 4); }},
        {"unpacked size beyond the deflate ratio",
         [&](std::string& z) { Put(z, one + 24, 0x7FFF0000u, 4); }},
        {"zip64 marker", [&](std::string& z) { Put(z, two + 24, 0xFFFFFFFFu, 4); }},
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bad = good;
        c.patch(bad);
        EXPECT_FALSE(ZipLooksSound(bad));
    }
    EXPECT_FALSE(ZipLooksSound(good, 4000)) << "unpacked bytes over the bound";
    EXPECT_TRUE(ZipLooksSound(good, 4000 + 20));
}

TEST(ZipCheck, EntryCountIsBounded) {
    test::TempFolder dir;
    const char* const script =
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for i in range(int(sys.argv[2])):\n"
        "        z.writestr('e%d' % i, 'x')\n";
    const std::string most = std::to_string(kMaxZipEntries);
    const std::string tooMany = std::to_string(kMaxZipEntries + 1);
    ASSERT_EQ(test::RunPython(script, {dir.File("most.zip"), most}), 0);
    ASSERT_EQ(test::RunPython(script, {dir.File("many.zip"), tooMany}), 0);
    EXPECT_TRUE(ZipLooksSound(test::ReadAll(dir.File("most.zip"))));
    EXPECT_FALSE(ZipLooksSound(test::ReadAll(dir.File("many.zip"))));
}

}  // namespace
}  // namespace pellora::workbook
