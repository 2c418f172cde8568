#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <filesystem>
#include <string>

namespace pellora::test {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    /// Path of name inside the folder.
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    /// Writes bytes to name inside the folder; its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

  private:
    std::filesystem::path m_path;
};

/// The whole content of a file, empty when it cannot be read.
std::string ReadAll(const std::string& path);

}  // namespace pellora::test
