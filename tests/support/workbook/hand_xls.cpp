/*
 * Builds .xls byte images from the bottom up. U16, U32 and F64 write little-endian fields, Record
 * puts a type and a length before a body, and the cell builders put Cell's row, column and format
 * before their own fields. WorkbookStream joins the globals and the sheets into one stream and
 * fills each sheet entry with its sheet's offset. CompoundFile and SmallStreamCompoundFile wrap a
 * stream through Layout, which writes 512-byte sectors in this order: header, allocation sectors,
 * list sectors, the directory sector, then each stream's chain.
 */
#include "hand_xls.h"

#include <cstring>

namespace pellora::test::xls {

namespace {

// Allocation table markers: kEnd closes a chain, kFree marks an unused entry, and kFatSector marks
// a sector that holds the table itself.
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
constexpr std::size_t kSector = 512;

// The UTF-16 code units of UTF-8 text (well-formed input only).
std::u16string Utf16(std::string_view utf8) {
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = c;
        std::size_t n = 1;
        // The lead byte sets the sequence length and its own payload bits, and each continuation
        // byte adds six bits. For "é" (C3 A9), cp starts at 3 with n 2, and 3 << 6 | 0x29 gives
        // 0xE9.
        if (c >= 0xF0) {
            cp = c & 0x07;
            n = 4;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            n = 3;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            n = 2;
        }
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k) {
            cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += n;
        // Code points above 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which gives
        // 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// The six bytes of row, column and format index that start every cell record built here, each cut
// to 16 bits.
std::string Cell(int row, int col, int xf) {
    return U16(static_cast<std::uint16_t>(row)) + U16(static_cast<std::uint16_t>(col)) +
           U16(static_cast<std::uint16_t>(xf));
}

// A formula's flags, the calculation chain and the expression "=1" after the cached result.
std::string FormulaTail() { return U16(0) + U32(0) + U16(2) + std::string("\x1E\x01\x00", 3); }

std::string Bof(std::uint16_t kind) {
    return Record(0x0809, U16(0x0600) + U16(kind) + U16(0x0DBB) + U16(0x07CC) + U32(0) + U32(6));
}

}  // namespace

std::string U16(std::uint16_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

std::string U32(std::uint32_t v) {
    return U16(static_cast<std::uint16_t>(v & 0xFFFF)) + U16(static_cast<std::uint16_t>(v >> 16));
}

// The double's bits are copied into an integer and split with shifts, so the bytes come out low
// first whatever the host's byte order.
std::string F64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof v);
    return U32(static_cast<std::uint32_t>(bits)) + U32(static_cast<std::uint32_t>(bits >> 32));
}

std::string Record(std::uint16_t type, std::string_view body) {
    return U16(type) + U16(static_cast<std::uint16_t>(body.size())) + std::string(body);
}

// The length counts UTF-16 units, not bytes, and one flag byte follows it. The flag is 0 when
// every unit fits in a byte and is written as one, and 1 when each unit is written as two bytes.
// "ab" with a 2-byte length gives 02 00 00 61 62.
std::string Text(std::string_view utf8, int lengthBytes) {
    const std::u16string units = Utf16(utf8);
    bool narrow = true;
    for (const char16_t u : units) narrow = narrow && u < 0x100;
    std::string out = lengthBytes == 1 ? std::string(1, static_cast<char>(units.size()))
                                       : U16(static_cast<std::uint16_t>(units.size()));
    out += narrow ? '\0' : '\1';
    for (const char16_t u : units) {
        out += narrow ? std::string(1, static_cast<char>(u)) : U16(u);
    }
    return out;
}

std::string Number(int row, int col, int xf, double v) {
    return Record(0x0203, Cell(row, col, xf) + F64(v));
}

std::string Rk(int row, int col, int xf, std::uint32_t rk) {
    return Record(0x027E, Cell(row, col, xf) + U32(rk));
}

std::string MulRk(int row, int firstCol, const std::vector<std::pair<int, std::uint32_t>>& cells) {
    std::string body =
        U16(static_cast<std::uint16_t>(row)) + U16(static_cast<std::uint16_t>(firstCol));
    for (const auto& [xf, rk] : cells) body += U16(static_cast<std::uint16_t>(xf)) + U32(rk);
    // The body ends with the last column: firstCol 2 and three cells give 4.
    body += U16(static_cast<std::uint16_t>(firstCol + static_cast<int>(cells.size()) - 1));
    return Record(0x00BD, body);
}

std::string LabelSst(int row, int col, int xf, std::uint32_t index) {
    return Record(0x00FD, Cell(row, col, xf) + U32(index));
}

std::string Label(int row, int col, int xf, std::string_view utf8) {
    return Record(0x0204, Cell(row, col, xf) + Text(utf8));
}

// One value byte, then one byte that is 1 for an error and 0 for a boolean.
std::string BoolErr(int row, int col, int xf, int value, bool isError) {
    return Record(0x0205, Cell(row, col, xf) + std::string(1, static_cast<char>(value)) +
                              std::string(1, isError ? '\1' : '\0'));
}

std::string FormulaNumber(int row, int col, int xf, double v) {
    return Record(0x0006, Cell(row, col, xf) + F64(v) + FormulaTail());
}

std::string FormulaTyped(int row, int col, int xf, int kind, int value) {
    // Kind, a zero, value, three zeros and U16(0xFFFF) make eight bytes. That is the width F64
    // gives FormulaNumber, so FormulaTail starts at the same offset in both.
    const std::string result = std::string(1, static_cast<char>(kind)) + '\0' +
                               std::string(1, static_cast<char>(value)) + std::string(3, '\0') +
                               U16(0xFFFF);
    return Record(0x0006, Cell(row, col, xf) + result + FormulaTail());
}

std::string StringResult(std::string_view utf8) { return Record(0x0207, Text(utf8)); }

std::string Format(std::uint16_t id, std::string_view code) {
    return Record(0x041E, U16(id) + Text(code));
}

std::string Xf(std::uint16_t formatId) {
    return Record(0x00E0, U16(0) + U16(formatId) + std::string(16, '\0'));
}

std::string SstBody(const std::vector<std::string>& utf8Texts) {
    std::string body = U32(static_cast<std::uint32_t>(utf8Texts.size())) +
                       U32(static_cast<std::uint32_t>(utf8Texts.size()));
    for (const std::string& t : utf8Texts) body += Text(t);
    return body;
}

std::string WorkbookStream(const std::string& globals, const std::vector<Sheet>& sheets,
                           bool withEnds) {
    const std::string eof = Record(0x000A, "");
    // Xf(0) is written before the caller's globals, so it is cell format 0 and any XF passed in
    // globals comes after it.
    std::string head = Bof(0x0005) + Record(0x0042, U16(1200)) + Xf(0) + globals;
    std::vector<std::string> entries;
    std::size_t entriesSize = 0;
    // Each sheet entry is first built with a zero offset. The offset of the first sheet depends on
    // the size of everything before it, and that size is only known once all the entries exist.
    for (const Sheet& s : sheets) {
        entries.push_back(Record(0x0085, U32(0) + std::string(2, '\0') + Text(s.name, 1)));
        entriesSize += entries.back().size();
    }
    // Sheets follow the head, the entries and the end record. With a 100-byte head, two 20-byte
    // entries and the 4-byte end record, the first sheet starts at 144, and a 60-byte first sheet
    // puts the second at 204.
    std::size_t offset = head.size() + entriesSize + eof.size();
    std::string stream = head;
    std::string bodies;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        std::string entry = entries[i];
        const std::string at = U32(static_cast<std::uint32_t>(offset));
        // Bytes 4 to 7 are the first body field after the type and length, where the zero offset
        // was written.
        entry.replace(4, 4, at);
        stream += entry;
        const bool last = i + 1 == sheets.size();
        const std::string body =
            Bof(0x0010) + sheets[i].records + (withEnds || !last ? eof : std::string());
        bodies += body;
        offset += body.size();
    }
    return stream + eof + bodies;
}

namespace {

// A directory entry.
std::string Entry(std::string_view entryName, int type, std::uint32_t child, std::uint32_t start,
                  std::uint32_t size) {
    // Each entry is 128 bytes. It holds the name as UTF-16 padded to 64 bytes, the name's byte
    // length counting one terminating unit (18 for "Workbook", 0 for no name), the type, a fixed
    // byte, kFree for both siblings, the child, 36 zero bytes, then start, size and a zero. The
    // single directory sector therefore holds the root and three more entries.
    std::string e;
    const std::u16string units = Utf16(entryName);
    for (const char16_t u : units) e += U16(u);
    e.resize(64, '\0');
    e += U16(static_cast<std::uint16_t>(units.empty() ? 0 : 2 * (units.size() + 1)));
    e += static_cast<char>(type);
    e += '\1';
    e += U32(kFree) + U32(kFree) + U32(child);
    e += std::string(16 + 4 + 16, '\0');
    e += U32(start) + U32(size) + U32(0);
    return e;
}

// A compound file of the directory entries (after the root) and the regular streams given, each
// in a chain of its own after the allocation and directory sectors; the root's own stream (the
// small-stream container) is regular stream rootStream when not negative, and miniFat the
// sector of the small-stream table when not negative.
// The header lists 109 allocation sectors; the rest are listed in sectors of their own (127
// each and the next one's number), which follow the allocation sectors.
constexpr std::size_t kInHeader = 109;
// A sector holds 128 numbers, and one of them links to the next list sector.
constexpr std::size_t kPerList = kSector / 4 - 1;

// How many allocation and list sectors a file of dataSectors sectors (and its directory) takes.
void AllocationSectors(std::size_t dataSectors, std::size_t& fatSectors, std::size_t& listSectors) {
    for (fatSectors = 1;; ++fatSectors) {
        listSectors =
            fatSectors > kInHeader ? (fatSectors - kInHeader + kPerList - 1) / kPerList : 0;
        // The loop stops at the first count whose entries cover the allocation, list and directory
        // sectors plus the data. 8 data sectors need 1, since 128 >= 10; 200 need 2, since 128 <
        // 202 but 256 >= 203.
        if (fatSectors * (kSector / 4) >= fatSectors + listSectors + 1 + dataSectors) return;
    }
}

std::string Layout(std::vector<std::string> streams, const std::vector<std::string>& entries,
                   int rootStream, int miniFat) {
    std::vector<std::size_t> counts;
    std::size_t total = 0;
    for (std::string& s : streams) {
        // Each stream is padded to whole sectors so that the chains below can be consecutive.
        counts.push_back((s.size() + kSector - 1) / kSector);
        total += counts.back();
        s.resize(counts.back() * kSector, '\0');
    }
    std::size_t fatSectors = 0, listSectors = 0;
    AllocationSectors(total, fatSectors, listSectors);
    std::vector<std::uint32_t> fat(fatSectors * (kSector / 4), kFree);
    for (std::size_t i = 0; i < fatSectors; ++i) fat[i] = kFatSector;
    // List sectors follow the allocation sectors and get a marker of their own; the directory's
    // one-sector chain comes right after them.
    for (std::size_t i = 0; i < listSectors; ++i) fat[fatSectors + i] = 0xFFFFFFFC;
    const auto dir = static_cast<std::uint32_t>(fatSectors + listSectors);
    fat[dir] = kEnd;
    std::vector<std::uint32_t> starts;
    std::size_t next = dir + 1;
    for (const std::size_t n : counts) {
        starts.push_back(static_cast<std::uint32_t>(next));
        for (std::size_t i = 0; i < n; ++i, ++next) {
            // A stream's sectors are consecutive: a three-sector stream starting at 2 chains 2 to
            // 3, 3 to 4 and 4 to kEnd.
            fat[next] = i + 1 == n ? kEnd : static_cast<std::uint32_t>(next + 1);
        }
    }
    const std::uint32_t miniStart = miniFat < 0 ? kEnd : starts[static_cast<std::size_t>(miniFat)];
    std::string header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // After the signature come the allocation sector count, the directory sector, and the 4096
    // that CompoundFile pads to and that small streams stay under. Then come the small-stream
    // table's start and sector count, and the first list sector, which directly follows the
    // allocation sectors.
    header += std::string(16, '\0') + U16(0x003E) + U16(3) + U16(0xFFFE) + U16(9) + U16(6) +
              std::string(6, '\0') + U32(0) + U32(static_cast<std::uint32_t>(fatSectors)) +
              U32(dir) + U32(0) + U32(4096) + U32(miniStart) + U32(miniFat < 0 ? 0 : 1) +
              U32(listSectors == 0 ? kEnd : static_cast<std::uint32_t>(fatSectors)) +
              U32(static_cast<std::uint32_t>(listSectors));
    // Allocation sectors come first in the file, so their numbers are just 0, 1, 2 and on, and the
    // header lists up to 109 of them.
    for (std::size_t i = 0; i < kInHeader; ++i) {
        header += U32(i < fatSectors ? static_cast<std::uint32_t>(i) : kFree);
    }
    std::string out = header;
    for (const std::uint32_t v : fat) out += U32(v);
    for (std::size_t s = 0; s < listSectors; ++s) {
        for (std::size_t k = 0; k < kPerList; ++k) {
            // List sectors continue from 109, with 127 per sector. With 120 allocation sectors,
            // one list sector holds 109 to 119 and kFree in its other slots.
            const std::size_t id = kInHeader + s * kPerList + k;
            out += U32(id < fatSectors ? static_cast<std::uint32_t>(id) : kFree);
        }
        // The last slot names the next list sector, or kEnd after the last one.
        out += U32(s + 1 < listSectors ? static_cast<std::uint32_t>(fatSectors + s + 1) : kEnd);
    }
    std::string directory = Entry(
        "Root Entry", 5, 1, rootStream < 0 ? kEnd : starts[static_cast<std::size_t>(rootStream)],
        rootStream < 0
            ? 0
            : static_cast<std::uint32_t>(streams[static_cast<std::size_t>(rootStream)].size()));
    for (const std::string& e : entries) directory += e;
    directory.resize(kSector, '\0');
    out += directory;
    for (const std::string& s : streams) out += s;
    return out;
}

}  // namespace

std::string CompoundFile(std::string stream, std::string_view name) {
    // Padding to 4096 keeps the stream a regular one, and the recorded size includes the padding.
    if (stream.size() < 4096) stream.resize(4096, '\0');
    const auto size = static_cast<std::uint32_t>(stream.size());
    // The stream's chain starts right after the one allocation and the directory sector (and
    // after more allocation sectors when it is long).
    std::size_t fatSectors = 0, listSectors = 0;
    AllocationSectors((stream.size() + kSector - 1) / kSector, fatSectors, listSectors);
    // The entry is built before Layout runs, so its start repeats Layout's placement. A 4096-byte
    // stream is 8 sectors, needs 1 allocation sector and no list sector, and starts at 2, after
    // the directory at 1.
    const auto start = static_cast<std::uint32_t>(fatSectors + listSectors + 1);
    return Layout({std::move(stream)}, {Entry(name, 2, kFree, start, size)}, -1, -1);
}

std::string SmallStreamCompoundFile(std::string stream) {
    // The size is taken before padding, so the entry keeps the stream's true length.
    const auto size = static_cast<std::uint32_t>(stream.size());
    const std::size_t miniSectors = (stream.size() + 63) / 64;
    stream.resize(miniSectors * 64, '\0');
    std::string miniFat;
    // Small sectors chain in order from 0 to kEnd: 100 bytes take two, giving entries 1 then kEnd.
    // A stream under 4096 bytes needs at most 64 small sectors, so the table fits in the one
    // sector the header counts.
    for (std::size_t i = 0; i < miniSectors; ++i) {
        miniFat += U32(i + 1 == miniSectors ? kEnd : static_cast<std::uint32_t>(i + 1));
    }
    // Regular stream 0 is the small-stream table and stream 1 is the container owned by the root.
    // The entry starts at small sector 0.
    return Layout({miniFat, stream}, {Entry("Workbook", 2, kFree, 0, size)}, 1, 0);
}

}  // namespace pellora::test::xls
