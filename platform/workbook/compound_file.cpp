/*
 * Reads named streams from an OLE2 compound file held in memory, checking each sector id, chain
 * and size against the bytes it was given. Open checks the header, LoadFat gathers the allocation
 * table from the header list and its continuation sectors, and the directory chain is split into
 * 128-byte entries. ReadStream looks among the root's children for a stream. It reads the stream
 * either along a regular sector chain (Chain, then ReadSectors) or through ReadMini, which copies
 * the root's small-stream container into m_miniStream once per Open. Every failure goes through
 * Fail, so Error() holds the last reason.
 */
#include "platform/workbook/compound_file.h"

#include <algorithm>
#include <cstring>

#include "platform/workbook/little_endian.h"

namespace pellora::workbook {

namespace {

constexpr std::string_view kMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::size_t kHeaderBytes = 512;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::size_t kEntryBytes = 128;
constexpr std::size_t kMiniSectorBytes = 64;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c; }

// Each byte of b is widened through unsigned char and only A to Z are folded, so case is ignored
// for ASCII letters alone.
bool SameName(const std::u16string& a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(static_cast<char16_t>(static_cast<unsigned char>(b[i])))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Lets callers write return Fail(...); callers that wrap a failed step prefix that step's m_error
// to the new reason.
bool CompoundFile::Fail(std::string why) {
    m_error = std::move(why);
    return false;
}

// Id 0 starts one sector in, after the header: with 512-byte sectors, id 2 covers bytes 1536 to
// 2047. Callers keep id below m_sectorCount, so the view is always a full sector.
std::string_view CompoundFile::Sector(std::uint32_t id) const {
    return m_bytes.substr((static_cast<std::size_t>(id) + 1) * m_sectorSize, m_sectorSize);
}

bool CompoundFile::Open(std::string_view bytes) {
    m_bytes = bytes;
    if (bytes.size() < kHeaderBytes || bytes.substr(0, kMagic.size()) != kMagic) {
        return Fail("no compound file header");
    }
    // The value at 0x1E is a shift: 9 gives 512-byte sectors and 12 gives 4096-byte ones, and any
    // other shift is refused.
    const std::uint16_t shift = Le16(bytes, 0x1E);
    if (Le16(bytes, 0x1C) != 0xFFFE || (shift != 9 && shift != 12) || Le16(bytes, 0x20) != 6) {
        return Fail("compound file header with an unknown layout");
    }
    m_sectorSize = std::size_t{1} << shift;
    // With 4096-byte sectors the header takes a whole sector, which a shorter file cannot hold.
    if (bytes.size() < m_sectorSize) return Fail("compound file shorter than its header");
    // A last sector cut short by the writer holds nothing that a chain may use.
    m_sectorCount = bytes.size() / m_sectorSize - 1;
    m_miniCutoff = Le32(bytes, 0x38);
    m_miniFatStart = Le32(bytes, 0x3C);
    m_miniFatCount = Le32(bytes, 0x40);
    // Chain reads m_fat, so LoadFat must succeed before the directory chain is walked.
    if (!LoadFat()) return false;

    std::vector<std::uint32_t> sectors;
    if (!Chain(m_fat, Le32(bytes, 0x30), m_sectorCount, sectors)) {
        return Fail("compound file directory: " + m_error);
    }
    m_entries.clear();
    for (const std::uint32_t id : sectors) {
        const std::string_view sector = Sector(id);
        // An entry's index in m_entries is the id that left, right and child links use; a 512-byte
        // sector holds 4 entries and a 4096-byte one holds 32.
        for (std::size_t at = 0; at + kEntryBytes <= sector.size(); at += kEntryBytes) {
            const std::string_view e = sector.substr(at, kEntryBytes);
            Entry entry;
            // The stored length counts bytes and is capped at the 64-byte name field; reading also
            // stops at the first zero code unit.
            const std::size_t nameBytes = std::min<std::size_t>(Le16(e, 0x40), 64);
            for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
                const char16_t c = Le16(e, i);
                if (c == 0) break;
                entry.name.push_back(c);
            }
            entry.type = static_cast<std::uint8_t>(e[0x42]);
            entry.left = Le32(e, 0x44);
            entry.right = Le32(e, 0x48);
            entry.child = Le32(e, 0x4C);
            entry.start = Le32(e, 0x74);
            entry.size = Le32(e, 0x78);
            // Files of 512-byte sectors may leave garbage in the size's high half.
            if (m_sectorSize != 512) entry.size |= static_cast<std::uint64_t>(Le32(e, 0x7C)) << 32;
            m_entries.push_back(std::move(entry));
        }
    }
    if (m_entries.empty() || m_entries[0].type != kRootEntry) {
        return Fail("compound file without a root entry");
    }
    // A reopened file must not reuse the previous file's small-stream container.
    m_miniLoaded = false;
    return true;
}

bool CompoundFile::LoadFat() {
    const std::uint32_t fatCount = Le32(m_bytes, 0x2C);
    if (fatCount > m_sectorCount) return Fail("more allocation sectors than the file holds");
    std::vector<std::uint32_t> fatSectors;
    // Up to 109 ids sit in the header from 0x4C, ending exactly at byte 512.
    for (std::size_t i = 0; i < 109 && fatSectors.size() < fatCount; ++i) {
        fatSectors.push_back(Le32(m_bytes, 0x4C + 4 * i));
    }
    // The rest of the list is chained through sectors of its own, each ending with the next.
    std::uint32_t next = Le32(m_bytes, 0x44);
    // Counts continuation sectors, so a looping list fails once it has visited more sectors than
    // the file holds.
    std::size_t visited = 0;
    // The last 4 bytes of each continuation sector link to the next one, which leaves 127 ids per
    // 512-byte sector.
    const std::size_t perSector = m_sectorSize / 4 - 1;
    while (fatSectors.size() < fatCount) {
        if (next >= m_sectorCount || ++visited > m_sectorCount) {
            return Fail("allocation list chained outside the file");
        }
        const std::string_view sector = Sector(next);
        for (std::size_t i = 0; i < perSector && fatSectors.size() < fatCount; ++i) {
            fatSectors.push_back(Le32(sector, 4 * i));
        }
        next = Le32(sector, 4 * perSector);
    }
    m_fat.clear();
    // The table is indexed by sector id: two 512-byte allocation sectors cover ids 0 to 255.
    m_fat.reserve(fatCount * (m_sectorSize / 4));
    for (const std::uint32_t id : fatSectors) {
        if (id >= m_sectorCount) return Fail("allocation sector outside the file");
        const std::string_view sector = Sector(id);
        for (std::size_t i = 0; i < m_sectorSize / 4; ++i) m_fat.push_back(Le32(sector, 4 * i));
    }
    return true;
}

// limit bounds both the ids and the chain length. With limit 3, the loop 0→1→0 fails when it takes
// its fourth id. A start of kEndOfChain gives an empty chain and true.
bool CompoundFile::Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                         std::size_t limit, std::vector<std::uint32_t>& sectors) {
    sectors.clear();
    for (std::uint32_t id = start; id != kEndOfChain;) {
        // A chain visits each sector once at most: a longer one loops.
        if (id >= limit || id >= table.size() || sectors.size() >= limit) {
            return Fail("a chain runs outside the file or loops");
        }
        sectors.push_back(id);
        id = table[id];
    }
    return true;
}

bool CompoundFile::ReadSectors(const std::vector<std::uint32_t>& sectors, std::uint64_t size,
                               std::string& out) {
    // A chain with more sectors than size needs is accepted; one with too few fails.
    if (size > static_cast<std::uint64_t>(sectors.size()) * m_sectorSize) {
        return Fail("a stream longer than its chain");
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(size));
    // Size 1000 over two 512-byte sectors takes 512 and then 488 bytes, and skips any further
    // sectors.
    for (const std::uint32_t id : sectors) {
        if (out.size() >= size) break;
        const std::string_view sector = Sector(id);
        out.append(sector.substr(0, static_cast<std::size_t>(size) - out.size()));
    }
    return true;
}

bool CompoundFile::ReadMini(const Entry& entry, std::string& out) {
    if (!m_miniLoaded) {
        // A failure leaves m_miniLoaded false, so the next call tries again.
        const Entry& root = m_entries[0];
        std::vector<std::uint32_t> sectors;
        if (!Chain(m_fat, root.start, m_sectorCount, sectors) ||
            !ReadSectors(sectors, root.size, m_miniStream)) {
            return Fail("compound file small-stream container: " + m_error);
        }
        m_miniLoaded = true;
    }
    std::vector<std::uint32_t> fatSectors;
    if (m_miniFatCount > m_sectorCount ||
        !Chain(m_fat, m_miniFatStart, m_sectorCount, fatSectors)) {
        return Fail("compound file small-stream table: " + m_error);
    }
    std::vector<std::uint32_t> miniFat;
    for (const std::uint32_t id : fatSectors) {
        const std::string_view sector = Sector(id);
        for (std::size_t i = 0; i < m_sectorSize / 4; ++i) miniFat.push_back(Le32(sector, 4 * i));
    }
    // A 1000-byte container holds 15 whole 64-byte units, so only mini ids 0 to 14 are accepted.
    const std::size_t miniCount = m_miniStream.size() / kMiniSectorBytes;
    std::vector<std::uint32_t> sectors;
    if (!Chain(miniFat, entry.start, miniCount, sectors)) {
        return Fail("compound file small stream: " + m_error);
    }
    if (entry.size > static_cast<std::uint64_t>(sectors.size()) * kMiniSectorBytes) {
        return Fail("a small stream longer than its chain");
    }
    out.clear();
    for (const std::uint32_t id : sectors) {
        if (out.size() >= entry.size) break;
        const std::size_t take = std::min<std::size_t>(
            kMiniSectorBytes, static_cast<std::size_t>(entry.size) - out.size());
        out.append(m_miniStream, static_cast<std::size_t>(id) * kMiniSectorBytes, take);
    }
    return true;
}

bool CompoundFile::ReadStream(std::string_view name, std::string& out) {
    // The root's children form a tree through their left, right and child links; each entry
    // is visited once at most.
    m_missing = false;
    std::vector<bool> seen(m_entries.size(), false);
    // Only left and right links are pushed, so the search covers just the entries reachable that
    // way from the root's child; seen turns a cycle into a failure.
    std::vector<std::uint32_t> pending{m_entries[0].child};
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        if (id == kNoEntry || id == kFreeSector) continue;
        if (id >= m_entries.size() || seen[id]) return Fail("compound file directory loops");
        seen[id] = true;
        const Entry& entry = m_entries[id];
        pending.push_back(entry.left);
        pending.push_back(entry.right);
        // Non-stream entries are skipped, but their left and right links are already queued.
        if (entry.type != kStreamEntry || !SameName(entry.name, name)) continue;
        if (entry.size > m_bytes.size()) return Fail("a stream larger than the file");
        // Below the cutoff a stream lives in the small-stream container: with a cutoff of 4096, a
        // 100-byte stream goes through ReadMini.
        if (entry.size < m_miniCutoff) return ReadMini(entry, out);
        std::vector<std::uint32_t> sectors;
        if (!Chain(m_fat, entry.start, m_sectorCount, sectors)) {
            return Fail("compound file stream: " + m_error);
        }
        return ReadSectors(sectors, entry.size, out);
    }
    // Missing() then tells an absent stream apart from a damaged one.
    m_missing = true;
    return Fail("no stream " + std::string(name));
}

}  // namespace pellora::workbook
