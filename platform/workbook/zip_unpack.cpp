#include "platform/workbook/zip_unpack.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace pellora::workbook {

void UnpackBuffer::Release() {
    m_bytes.reset();
    m_capacity = m_size = 0;
}

bool UnpackBuffer::Unpack(std::string_view archive, const ZipEntryInfo& entry,
                          const UnpackReport& report) {
    m_size = 0;
    if (entry.dataOffset > archive.size() || entry.packed > archive.size() - entry.dataOffset) {
        return false;
    }
    const auto size = static_cast<std::size_t>(entry.unpacked);
    if (size > m_capacity) {
        m_bytes.reset();  // the old bytes go before the new ones come
        m_bytes = std::make_unique_for_overwrite<char[]>(size);
        m_capacity = size;
    }
    const auto* in = reinterpret_cast<const Bytef*>(archive.data() + entry.dataOffset);
    if (!entry.deflated) {
        if (entry.packed != entry.unpacked) return false;
        std::memcpy(m_bytes.get(), in, size);
    } else {
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
        z.next_in = const_cast<Bytef*>(in);
        z.avail_in = static_cast<uInt>(entry.packed);
        auto* out = reinterpret_cast<Bytef*>(m_bytes.get());
        int status = Z_OK;
        std::size_t done = 0;
        // One step at a time, never past the entry's size: a stream that wants more room, or
        // more input than it has, stops with Z_BUF_ERROR and is damaged.
        while (status == Z_OK) {
            const std::size_t step = std::min(kReportStep, size - done);
            z.next_out = out + done;
            z.avail_out = static_cast<uInt>(step);
            status = inflate(&z, Z_NO_FLUSH);
            done = static_cast<std::size_t>(z.total_out);
            if (report && (status == Z_OK || status == Z_STREAM_END)) report(done);
        }
        inflateEnd(&z);
        if (status != Z_STREAM_END || done != size) return false;
    }
    if (crc32(0L, reinterpret_cast<const Bytef*>(m_bytes.get()), static_cast<uInt>(size)) !=
        entry.crc) {
        return false;
    }
    m_size = size;
    return true;
}

}  // namespace pellora::workbook
