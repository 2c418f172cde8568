#pragma once
// A temporary folder removed with everything in it when the test ends.

#include <filesystem>
#include <fstream>
#include <string>

namespace pellora::test {

/// A fresh folder under the system's temporary folder.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellora-shell-XXXXXX");
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder.
    const std::filesystem::path& path() const { return path_; }
    /// path() / name as text.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

    /// Writes bytes into name (folders created).
    void Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace pellora::test
