/*
 * Gives a login test its own folder under the system temporary directory, made unique by mkdtemp
 * and removed with everything in it when the TempFolder is destroyed. ReadAll and WriteAll move
 * whole files as raw bytes.
 */
#pragma once
// A temporary folder for one test, removed with its contents afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace pellora::test {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pellora-login-XXXXXX");
        // mkdtemp fills the X's in place inside pattern's buffer, so pattern becomes the path; if
        // it fails the path is empty and file() then gives names starting with "/".
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports failure in ec instead of throwing, so a destructor run
        // during unwinding cannot throw.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
    // trunc drops any earlier contents, so a shorter write leaves no old bytes at the end.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace pellora::test
