#pragma once
// Unpacking one entry of a checked zip archive into a buffer that serves every entry in turn.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/workbook/zip_check.h"

namespace pellora::workbook {

/// Called with the bytes unpacked so far, once every step of the unpacking.
using UnpackReport = std::function<void(std::uint64_t unpacked)>;

/// A buffer for the entries of an archive, one at a time: it grows only for an entry larger than
/// every one before it, and its bytes are never filled before they are unpacked into.
class UnpackBuffer {
  public:
    /// Unpacks entry of archive (an archive ZipLooksSound found sound, with the entry from its
    /// directory) into the buffer, replacing what it held; report (when given) hears the
    /// progress. False when the packed bytes do not unpack to exactly the entry's size and
    /// checksum (the buffer then holds nothing).
    bool Unpack(std::string_view archive, const ZipEntryInfo& entry,
                const UnpackReport& report = {});

    /// The last entry unpacked.
    std::string_view View() const { return {m_bytes.get(), m_size}; }

    /// Gives the memory back.
    void Release();

    /// Bytes unpacked between two reports.
    static constexpr std::size_t kReportStep = 1u << 20;

  private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_capacity = 0;
    std::size_t m_size = 0;
};

}  // namespace pellora::workbook
