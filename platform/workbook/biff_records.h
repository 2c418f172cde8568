#pragma once
// The record walk of a BIFF workbook stream (.xls): records of a type, a length and that many
// bytes, a record's CONTINUE records joined to it, and the strings they carry, all within the
// stream's bounds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::workbook {

/// One record: its type and its bytes, with the bytes of the CONTINUE records after it.
struct BiffRecord {
    std::uint16_t type = 0;
    std::string_view data;                    ///< the record's own bytes
    std::vector<std::string_view> continues;  ///< the bytes of each CONTINUE after it
};

/// Walks the records of a stream from an offset.
class BiffWalker {
  public:
    /// Walks stream (kept alive by the caller) from offset.
    BiffWalker(std::string_view stream, std::size_t offset) : m_stream(stream), m_at(offset) {}

    /// The next record into record; false at the stream's end (Damaged() tells whether a record
    /// was cut short there).
    bool Next(BiffRecord& record);

    /// True when the last Next met a record that runs past the stream's end.
    bool Damaged() const { return m_damaged; }

    /// The type of the record after the last one read, or -1 at the end.
    int PeekType() const;

  private:
    std::string_view m_stream;
    std::size_t m_at;
    bool m_damaged = false;
};

/// Reads the fields of a record and its CONTINUE records in order, never past their ends.
class BiffCursor {
  public:
    /// A cursor at the start of record's bytes, or at skip bytes into them.
    explicit BiffCursor(const BiffRecord& record, std::size_t skip = 0);

    bool U8(std::uint8_t& v);
    bool U16(std::uint16_t& v);
    bool U32(std::uint32_t& v);
    /// Passes over count bytes, across CONTINUE records.
    bool Skip(std::size_t count);

    /// True when no byte is left in the record and its CONTINUE records.
    bool AtEnd() const;

    /// A string of the 1997 format (a length of lengthBytes, option flags, characters, rich
    /// runs and extended data, each part of which may continue in the next CONTINUE, where the
    /// characters start with option flags of their own) as CP949 into out.
    bool UnicodeString(int lengthBytes, std::string& out);

    /// A string of the 1995 format (a length of lengthBytes, then bytes in the workbook's code
    /// page) as CP949 into out.
    bool ByteString(int lengthBytes, unsigned codePage, std::string& out);

  private:
    bool Byte(unsigned char& c);
    bool Length(int lengthBytes, std::uint16_t& count);
    // Appends count characters as UTF-8; ascii becomes false at the first that is not ASCII.
    bool Characters(std::size_t count, bool wide, std::string& utf8, bool& ascii);

    const BiffRecord& m_record;
    std::size_t m_part = 0;  // 0 = the record's own bytes, k = its k-th CONTINUE
    std::size_t m_at = 0;
};

/// The system converter's name of a workbook code page number (1250 "CP1250", 10000 and
/// 32768 "MACINTOSH", 10029 "MAC-CENTRALEUROPE"...).
std::string CodePageName(unsigned codePage);

/// The CP949 text of bytes in a workbook code page (949 and plain ASCII as they are; others
/// through the system's converter; what cannot be converted becomes '?').
std::string CodePageText(std::string_view bytes, unsigned codePage);

}  // namespace pellora::workbook
