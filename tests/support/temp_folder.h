#pragma once
// A fresh temporary folder for one test, and whole-file reads and writes.

#include <cstdint>
#include <string>
#include <string_view>

namespace pellora::test {

/// A fresh folder under the system's temporary folder, removed with everything in it on
/// destruction. Its name starts with the given prefix.
class TempFolder {
  public:
    /// Creates the folder; throws std::runtime_error when it cannot.
    explicit TempFolder(std::string_view prefix = "pellora-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder's full path.
    const std::string& path() const { return path_; }
    /// Full path of name (which may go through sub-folders) inside the folder.
    std::string File(std::string_view name) const;
    /// The same as File(name).
    std::string operator/(std::string_view name) const { return File(name); }
    /// Writes bytes to name inside the folder, replacing it and creating its sub-folders; its
    /// full path. Throws std::runtime_error when it cannot.
    std::string Write(std::string_view name, std::string_view bytes) const;

    /// The bytes of name inside the folder; empty when it cannot be read.
    std::string Read(std::string_view name) const;

  private:
    std::string path_;
};

/// The whole content of a file; empty when it cannot be read.
std::string ReadAll(const std::string& path);

/// Writes bytes to a file, replacing it; throws std::runtime_error when it cannot.
void WriteAll(const std::string& path, std::string_view bytes);

/// Writes a sparse file: head, a hole up to offset, then tail (a large file made at once);
/// throws std::runtime_error when it cannot.
void WriteSparse(const std::string& path, std::string_view head, std::uint64_t offset,
                 std::string_view tail);

}  // namespace pellora::test
