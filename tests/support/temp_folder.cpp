/*
 * Makes a uniquely named folder under the system temporary folder with mkdtemp and deletes it,
 * with its contents, on destruction. File and Write resolve names inside it. ReadAll, WriteAll and
 * WriteSparse do whole-file binary reads and truncating writes.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pellora::test {

TempFolder::TempFolder(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder " + pattern);
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Removal errors are ignored so that a destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::File(std::string_view name) const {
    return (std::filesystem::path(path_) / name).string();
}

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = std::filesystem::path(path_) / name;
    // Creating the parent folders lets a name such as "a/b/c.txt" be written in one call.
    std::filesystem::create_directories(file.parent_path());
    WriteAll(file.string(), bytes);
    return file.string();
}

std::string TempFolder::Read(std::string_view name) const { return ReadAll(File(name)); }

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteAll(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked after close, so a failure while flushing also throws.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

void WriteSparse(const std::string& path, std::string_view head, std::uint64_t offset,
                 std::string_view tail) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    // Seeking past the end of the file leaves a hole. With head "AB", offset 10 and tail "Z", the
    // file is 11 bytes long. If offset is below the head's size, the tail overwrites part of the
    // head.
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace pellora::test
