/*
 * Reads an xls workbook (BIFF5 or BIFF8 records in an OLE2 compound file) in one pass and hands
 * what it finds to an XlsSink. ReadXlsWorkbook reads the file into memory, and ReadXlsBytes opens
 * the compound file and picks its workbook stream. XlsRead then walks that stream: first the
 * globals (code page, date mode, number formats, cell formats, sheet list, shared strings), then
 * each listed sheet from its recorded offset. The sink gets the date and boolean flags once, then
 * each sheet's name followed by its cells. A false from the sink ends the read, and every refusal
 * leaves a reason naming the globals or the sheet number.
 */
#include "platform/workbook/xls_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "platform/workbook/biff_records.h"
#include "platform/workbook/cell_text.h"
#include "platform/workbook/compound_file.h"
#include "platform/workbook/little_endian.h"

namespace pellora::workbook {

namespace {

// The same file size cap as the top-level reader: 256 MiB.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

// Record types.
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kSharedFormula = 0x04BC;
constexpr std::uint16_t kArray = 0x0221;
constexpr std::uint16_t kTable = 0x0236;
constexpr std::uint16_t kDimensions = 0x0200;

constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;
constexpr std::uint16_t kGlobalsType = 0x0005;
// The last column and the number of rows of a sheet of this format.
constexpr std::uint16_t kLastColumn = 255;
constexpr std::uint32_t kRows = 65'536;

// An 8-byte little-endian double at position at, built from two 32-bit halves with the low half
// first; the caller checks that the record is long enough.
double Double(std::string_view b, std::size_t at) {
    std::uint64_t bits =
        static_cast<std::uint64_t>(Le32(b, at)) | static_cast<std::uint64_t>(Le32(b, at + 4)) << 32;
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The number an RK value packs: a 30-bit integer or the high 30 bits of a double, perhaps
// times 100.
double RkNumber(std::uint32_t rk) {
    // Bit 1 selects an integer, taken from the upper 30 bits by a signed shift. Otherwise the
    // upper 30 bits become the top of a double whose lower 34 bits are zero. Bit 0 then divides by
    // 100: 0x4B3 has both bits set, 0x4B3 >> 2 is 300, and the value is 3.
    double v;
    if ((rk & 2) != 0) {
        v = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 1) != 0 ? v / 100 : v;
}

// A sheet from a BOUNDSHEET record: the offset of its BOF record in the stream, and its name.
struct SheetEntry {
    std::uint32_t offset;
    std::string name;
};

// One pass over the stream: the globals, then each sheet.
class XlsRead {
  public:
    XlsRead(std::string_view stream, long maxCells, XlsSink& sink)
        : m_stream(stream), m_maxCells(maxCells), m_sink(sink) {}

    // The globals must come first: they set m_biff8 and m_codePage for text decoding and fill the
    // shared strings that the sheets' cells refer to.
    OpenError Run() {
        const OpenError globals = Globals();
        if (globals != OpenError::None) return globals;
        if (!m_sink.Formats(m_dateFormats, m_boolFormats, m_date1904)) {
            return Refuse("the read was stopped");
        }
        // m_sheetNumber is 1-based while sheets are read, so Refuse can name the sheet; it stays 0
        // during the globals.
        for (std::size_t i = 0; i < m_sheets.size(); ++i) {
            m_sheetNumber = i + 1;
            const OpenError sheet = Sheet(m_sheets[i]);
            if (sheet != OpenError::None) return sheet;
        }
        return OpenError::None;
    }

    const std::string& Why() const { return m_why; }

  private:
    // Stores the reason with its place ("workbook globals: ..." or "sheet 2: ...") and returns the
    // error, which is Corrupt unless given.
    OpenError Refuse(std::string why, OpenError error = OpenError::Corrupt) {
        m_why = m_sheetNumber == 0 ? "workbook globals: " + why
                                   : "sheet " + std::to_string(m_sheetNumber) + ": " + why;
        return error;
    }

    // BIFF8 strings are Unicode strings; BIFF5 strings are bytes in the workbook's code page,
    // which is 1252 until a CODEPAGE record sets it. lengthBytes is the width of the length
    // prefix, 1 or 2.
    bool Text(BiffCursor& cursor, int lengthBytes, std::string& out) const {
        return m_biff8 ? cursor.UnicodeString(lengthBytes, out)
                       : cursor.ByteString(lengthBytes, m_codePage, out);
    }

    OpenError Globals() {
        BiffWalker walker(m_stream, 0);
        BiffRecord r;
        // The stream's first record must be a BOF of at least 4 bytes, with the version at offset
        // 0 and the substream type at offset 2.
        if (!walker.Next(r) || r.type != kBof || r.data.size() < 4) {
            return Refuse("no beginning-of-file record");
        }
        const std::uint16_t version = Le16(r.data, 0);
        if ((version != kBiff8 && version != kBiff5) || Le16(r.data, 2) != kGlobalsType) {
            return Refuse("a workbook of a format before 1995 or of an unknown kind",
                          OpenError::NotWorkbook);
        }
        m_biff8 = version == kBiff8;
        std::map<std::uint16_t, std::string> codes;
        std::vector<std::uint16_t> xfFormats;
        // The globals end at the first EOF; a stream that runs out before it is refused below.
        bool ended = false;
        while (!ended && walker.Next(r)) {
            switch (r.type) {
                case kEof:
                    ended = true;
                    break;
                case kFilePass:
                    // A password-protected workbook is refused at once.
                    return Refuse("protected by a password", OpenError::Encrypted);
                case kCodePage:
                    if (r.data.size() >= 2) m_codePage = Le16(r.data, 0);
                    break;
                case kDateMode:
                    if (r.data.size() >= 2) m_date1904 = Le16(r.data, 0) != 0;
                    break;
                case kFormat: {
                    BiffCursor cursor(r);
                    std::uint16_t id;
                    std::string code;
                    if (!cursor.U16(id) || !Text(cursor, m_biff8 ? 2 : 1, code)) {
                        return Refuse("a number format record cut short");
                    }
                    // A repeated format id keeps the last code.
                    codes[id] = std::move(code);
                    break;
                }
                case kXf:
                    if (r.data.size() < 4) return Refuse("a cell format record cut short");
                    // Cell formats are kept in record order, so position n is xf index n; only the
                    // number-format id at offset 2 is kept.
                    xfFormats.push_back(Le16(r.data, 2));
                    break;
                case kBoundSheet: {
                    if (r.data.size() < 6) return Refuse("a sheet record cut short");
                    // The offset is at byte 0, the sheet kind at byte 5, and the name from byte 6
                    // with a one-byte length.
                    SheetEntry sheet{Le32(r.data, 0), {}};
                    const auto kind = static_cast<std::uint8_t>(r.data[5]);
                    BiffCursor cursor(r, 6);
                    if (!Text(cursor, 1, sheet.name)) return Refuse("a sheet name cut short");
                    // Worksheets, macro sheets and chart sheets are the workbook's sheets;
                    // code modules are not.
                    if (kind <= 2) m_sheets.push_back(std::move(sheet));
                    break;
                }
                case kSst: {
                    // The total count comes before the count of distinct strings. Only the
                    // distinct strings are stored, in order, so their position is the index a
                    // LABELSST cell uses.
                    BiffCursor cursor(r);
                    std::uint32_t total, unique;
                    if (!cursor.U32(total) || !cursor.U32(unique)) {
                        return Refuse("the shared strings record cut short");
                    }
                    // Each string takes three bytes at least: the count is not trusted further.
                    std::size_t bytes = r.data.size();
                    for (const std::string_view c : r.continues) bytes += c.size();
                    m_sst.reserve(std::min<std::size_t>(unique, bytes / 3));
                    // Some writers count more strings than they store: the table ends with
                    // its bytes (a cell that points past it is refused where it is read).
                    for (std::uint32_t i = 0; i < unique && !cursor.AtEnd(); ++i) {
                        std::string text;
                        if (!cursor.UnicodeString(2, text)) {
                            return Refuse("shared string " + std::to_string(i) + " of " +
                                          std::to_string(unique) + " cut short");
                        }
                        m_sst.push_back(std::move(text));
                    }
                    break;
                }
                default:
                    break;
            }
        }
        if (!ended) return Refuse("the globals end before their end-of-file record");
        m_dateFormats.reserve(xfFormats.size());
        m_boolFormats.reserve(xfFormats.size());
        // The flags are built after the whole globals pass, so a FORMAT record read after an XF
        // record still counts. An xf whose format id has no FORMAT record is judged with an empty
        // code.
        for (const std::uint16_t id : xfFormats) {
            const auto code = codes.find(id);
            const std::string_view text =
                code == codes.end() ? std::string_view() : std::string_view(code->second);
            // Some writers store booleans as numbers of a boolean format.
            m_boolFormats.push_back(IsBooleanFormat(text));
            m_dateFormats.push_back(IsDateFormat(id, text));
        }
        return OpenError::None;
    }

    // Hands one cell over; false ends the read with the reason set.
    bool Emit(std::uint16_t row, std::uint16_t col, std::uint16_t xf, CellKind kind, double number,
              std::string_view text, OpenError& error) {
        // Column 255 is the last a sheet of this format holds. Rows need no check, because a
        // 16-bit row is always below 65,536.
        if (col > kLastColumn) {
            error =
                Refuse("a cell in column " + std::to_string(col + 1) + ", past the last column");
            return false;
        }
        // m_cells counts across all sheets, so maxCells limits the whole workbook.
        if (++m_cells > m_maxCells) {
            error = Refuse("more than " + std::to_string(m_maxCells) + " cells",
                           OpenError::TooManyCells);
            return false;
        }
        // The text index is left at 0, because the text goes to the sink beside the cell.
        const RawCell cell{row, col, kind, xf, 0, number};
        if (!m_sink.Cell(cell, text)) {
            error = Refuse("the read was stopped");
            return false;
        }
        return true;
    }

    OpenError Sheet(const SheetEntry& sheet) {
        if (!m_sink.Sheet(sheet.name)) return Refuse("the read was stopped");
        // An offset past the stream cannot start a sheet.
        if (sheet.offset >= m_stream.size()) return Refuse("the sheet starts past the stream");
        BiffWalker walker(m_stream, sheet.offset);
        BiffRecord r;
        if (!walker.Next(r) || r.type != kBof) return Refuse("no beginning-of-sheet record");
        // Charts embedded in a sheet come as substreams of their own within it.
        int depth = 1;
        OpenError error = OpenError::None;
        // A formula whose text result follows in the next STRING record.
        bool pending = false;
        std::uint16_t pendingRow = 0, pendingCol = 0, pendingXf = 0;
        std::string text;
        while (walker.Next(r)) {
            // While a text result is awaited, the next record must be its STRING. SHRFMLA, ARRAY
            // and TABLE records may sit in between and are skipped; anything else, an EOF
            // included, is refused.
            if (pending) {
                if (r.type == kString) {
                    BiffCursor cursor(r);
                    if (!Text(cursor, 2, text)) return Refuse("a formula's text result cut short");
                    pending = false;
                    if (!Emit(pendingRow, pendingCol, pendingXf, CellKind::Text, 0, text, error)) {
                        return error;
                    }
                    continue;
                }
                if (r.type != kSharedFormula && r.type != kArray && r.type != kTable) {
                    return Refuse("a formula's text result is missing");
                }
                continue;
            }
            if (r.type == kBof) {
                ++depth;
                continue;
            }
            if (r.type == kEof) {
                if (--depth == 0) return OpenError::None;
                continue;
            }
            if (depth != 1) continue;
            const std::string_view d = r.data;
            switch (r.type) {
                case kDimensions:
                    // The used area as the writer gives it: past the format's bounds it is
                    // damage (the cells themselves decide the used range).
                    if (m_biff8 && d.size() >= 12 &&
                        (Le32(d, 4) > kRows || Le16(d, 10) > kLastColumn + 1)) {
                        return Refuse("dimensions past the rows and columns a sheet holds");
                    }
                    break;
                case kNumber:
                    // NUMBER: row, column and xf at offsets 0, 2 and 4, then the 8-byte double at
                    // offset 6.
                    if (d.size() < 14) return Refuse("a number cell cut short");
                    if (!Emit(Le16(d, 0), Le16(d, 2), Le16(d, 4), CellKind::Number, Double(d, 6),
                              {}, error)) {
                        return error;
                    }
                    break;
                case kRk:
                    // RK: the same three fields, then a 32-bit RK value at offset 6.
                    if (d.size() < 10) return Refuse("a number cell cut short");
                    if (!Emit(Le16(d, 0), Le16(d, 2), Le16(d, 4), CellKind::Number,
                              RkNumber(Le32(d, 6)), {}, error)) {
                        return error;
                    }
                    break;
                case kMulRk: {
                    // MULRK: the row and first column, then a 6-byte xf and RK pair per cell, then
                    // the last column in the final two bytes, so the pairs take size - 6 bytes.
                    // Three cells from column 5 make 24 bytes and a count of 3, and the last
                    // column must read 7.
                    if (d.size() < 6 || (d.size() - 6) % 6 != 0) {
                        return Refuse("a row of number cells of a wrong length");
                    }
                    const std::uint16_t row = Le16(d, 0);
                    const std::uint16_t first = Le16(d, 2);
                    const std::size_t count = (d.size() - 6) / 6;
                    if (first + count - 1 != Le16(d, d.size() - 2)) {
                        return Refuse("a row of number cells whose columns disagree");
                    }
                    for (std::size_t i = 0; i < count; ++i) {
                        // Pair i starts after the 4 bytes of row and first column.
                        const std::size_t at = 4 + 6 * i;
                        if (!Emit(row, static_cast<std::uint16_t>(first + i), Le16(d, at),
                                  CellKind::Number, RkNumber(Le32(d, at + 2)), {}, error)) {
                            return error;
                        }
                    }
                    break;
                }
                case kLabelSst: {
                    if (d.size() < 10) return Refuse("a text cell cut short");
                    const std::uint32_t index = Le32(d, 6);
                    // Checked here because the shared-string table may hold fewer strings than its
                    // header counted.
                    if (index >= m_sst.size()) {
                        return Refuse("a text cell refers to shared string " +
                                      std::to_string(index) + " of " +
                                      std::to_string(m_sst.size()));
                    }
                    if (!Emit(Le16(d, 0), Le16(d, 2), Le16(d, 4), CellKind::Text, 0, m_sst[index],
                              error)) {
                        return error;
                    }
                    break;
                }
                case kLabel:
                case kRString: {
                    if (d.size() < 6) return Refuse("a text cell cut short");
                    BiffCursor cursor(r, 6);
                    if (!Text(cursor, 2, text)) return Refuse("a text cell's text cut short");
                    if (!Emit(Le16(d, 0), Le16(d, 2), Le16(d, 4), CellKind::Text, 0, text, error)) {
                        return error;
                    }
                    break;
                }
                case kBoolErr: {
                    if (d.size() < 8) return Refuse("a boolean or error cell cut short");
                    // BOOLERR: byte 6 is the value and byte 7 is set for an error. An error cell
                    // becomes Blank, so it still counts for the used range.
                    const bool isError = d[7] != 0;
                    if (!Emit(Le16(d, 0), Le16(d, 2), Le16(d, 4),
                              isError ? CellKind::Blank : CellKind::Bool,
                              !isError && d[6] != 0 ? 1 : 0, {}, error)) {
                        return error;
                    }
                    break;
                }
                case kFormula: {
                    if (d.size() < 20) return Refuse("a formula cell cut short");
                    const std::uint16_t row = Le16(d, 0), col = Le16(d, 2), xf = Le16(d, 4);
                    // A formula's cached result sits in bytes 6 to 13. 0xFFFF in its top two bytes
                    // marks a result that is not a number, and byte 6 gives its kind.
                    if (Le16(d, 12) != 0xFFFF) {
                        if (!Emit(row, col, xf, CellKind::Number, Double(d, 6), {}, error)) {
                            return error;
                        }
                        break;
                    }
                    switch (static_cast<unsigned char>(d[6])) {
                        case 0:  // text, in the STRING record that follows
                            // The cell is emitted only when its STRING record arrives.
                            pending = true;
                            pendingRow = row;
                            pendingCol = col;
                            pendingXf = xf;
                            break;
                        case 1:  // boolean
                            if (!Emit(row, col, xf, CellKind::Bool, d[8] != 0 ? 1 : 0, {}, error)) {
                                return error;
                            }
                            break;
                        case 2:  // error value
                        case 3:  // empty text
                            if (!Emit(row, col, xf, CellKind::Blank, 0, {}, error)) return error;
                            break;
                        default:
                            return Refuse("a formula result of an unknown kind");
                    }
                    break;
                }
                default:
                    break;
            }
        }
        // The records ran out before the sheet's final EOF. A damaged record, an awaited formula
        // text and a plain early end each give their own reason.
        if (walker.Damaged()) return Refuse("a record runs past the end of the stream");
        return Refuse(pending ? "a formula's text result is missing"
                              : "the sheet ends before its end-of-file record");
    }

    std::string_view m_stream;
    long m_maxCells;
    XlsSink& m_sink;
    bool m_biff8 = true;
    unsigned m_codePage = 1252;
    bool m_date1904 = false;
    std::vector<std::string> m_sst;
    std::vector<bool> m_dateFormats;
    std::vector<bool> m_boolFormats;
    std::vector<SheetEntry> m_sheets;
    std::size_t m_sheetNumber = 0;
    long m_cells = 0;
    std::string m_why;
};

}  // namespace

OpenError ReadXlsBytes(std::string_view bytes, long maxCells, XlsSink& sink, std::string* why) {
    std::string ignored;
    // With a null why, the reason goes to a local string and is dropped.
    std::string& reason = why != nullptr ? *why : ignored;
    CompoundFile file;
    if (!file.Open(bytes)) {
        reason = file.Error();
        return OpenError::Corrupt;
    }
    std::string stream;
    // The 1997 format's stream, else the 1995 format's.
    if (!file.ReadStream("Workbook", stream) &&
        (!file.Missing() || !file.ReadStream("Book", stream))) {
        reason = file.Missing() ? "no workbook stream" : file.Error();
        return file.Missing() ? OpenError::NotWorkbook : OpenError::Corrupt;
    }
    // read keeps views into stream, which outlives it here.
    XlsRead read(stream, maxCells, sink);
    const OpenError error = read.Run();
    reason = read.Why();
    return error;
}

OpenError ReadXlsWorkbook(const std::string& path, long maxCells, XlsSink& sink, std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (why != nullptr) *why = "the file cannot be opened";
        return OpenError::CannotRead;
    }
    struct stat st {};
    std::string bytes;
    // fstat on the open descriptor checks the same file that is then read. A file that is not
    // regular or is over the cap is CannotRead.
    bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                static_cast<std::uintmax_t>(st.st_size) <= kMaxFileBytes;
    if (read) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        // Reads up to the size fstat gave and retries on EINTR. An earlier end of file or error
        // stops the loop, and the bytes are cut to what arrived, so a file that shrank is parsed
        // as far as it goes.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);
    }
    ::close(fd);
    if (!read) {
        if (why != nullptr) *why = "the file cannot be read";
        return OpenError::CannotRead;
    }
    return ReadXlsBytes(bytes, maxCells, sink, why);
}

}  // namespace pellora::workbook
