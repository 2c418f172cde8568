#pragma once
// The streams of an OLE2 compound file (the container of .xls workbooks), found and read
// within the file's own bounds: no chain, size or index it claims is trusted.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::workbook {

/// An opened compound file over bytes that the caller keeps alive.
class CompoundFile {
  public:
    /// Checks the header and loads the allocation tables and the directory of bytes; false,
    /// with the reason in Error(), when they are damaged.
    bool Open(std::string_view bytes);

    /// Reads the stream called name (case ignored, ASCII) among the root storage's children
    /// into out; false when there is none or it is damaged (the reason in Error()).
    bool ReadStream(std::string_view name, std::string& out);

    /// Why the last call failed.
    const std::string& Error() const { return m_error; }

    /// True when the last ReadStream failed because there is no such stream.
    bool Missing() const { return m_missing; }

  private:
    struct Entry {
        std::u16string name;
        std::uint8_t type;
        std::uint32_t left, right, child, start;
        std::uint64_t size;
    };

    bool Fail(std::string why);
    bool LoadFat();
    bool Chain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::size_t limit,
               std::vector<std::uint32_t>& sectors);
    bool ReadSectors(const std::vector<std::uint32_t>& sectors, std::uint64_t size,
                     std::string& out);
    bool ReadMini(const Entry& entry, std::string& out);
    std::string_view Sector(std::uint32_t id) const;

    std::string_view m_bytes;
    std::size_t m_sectorSize = 512;
    std::size_t m_sectorCount = 0;
    std::uint32_t m_miniCutoff = 4096;
    std::uint32_t m_miniFatStart = 0;
    std::uint32_t m_miniFatCount = 0;
    std::vector<std::uint32_t> m_fat;
    std::vector<Entry> m_entries;
    std::string m_miniStream;
    bool m_miniLoaded = false;
    bool m_missing = false;
    std::string m_error;
};

}  // namespace pellora::workbook
