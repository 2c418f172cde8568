#pragma once
// Reading a file the user named, refusing anything that is not a plain file.

#include <cstddef>
#include <string>

namespace pellora {

/// A plain file opened for reading; pipes, devices and folders are refused, and the open never
/// waits for a writer. Closed on destruction.
class RegularFile {
  public:
    /// Opens path (UTF-8); IsOpen() tells whether it worked.
    explicit RegularFile(const std::string& utf8Path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    /// The path named a plain file and it is open.
    bool IsOpen() const { return m_fd >= 0; }
    /// Reads up to size bytes into buffer: the count, 0 at the end, -1 on an error.
    long Read(void* buffer, std::size_t size);

  private:
    int m_fd = -1;
};

}  // namespace pellora
