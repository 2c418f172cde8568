#pragma once
// A temporary working folder for the reject-list tests, removed when the test ends.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pellora::test {

/// A fresh folder under the system's temporary folder.
class RejectTempDir {
  public:
    RejectTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellora-reject-XXXXXX");
        path_ = mkdtemp(pattern.data());
    }
    ~RejectTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    RejectTempDir(const RejectTempDir&) = delete;
    RejectTempDir& operator=(const RejectTempDir&) = delete;

    /// The folder as text.
    std::string str() const { return path_.string(); }
    /// The folder followed by "/" and name.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    /// Writes bytes into name (folders created).
    void Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    /// The bytes of name (empty when missing).
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

  private:
    std::filesystem::path path_;
};

}  // namespace pellora::test
