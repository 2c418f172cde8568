#include "platform/workbook/sealed_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/workbook/reader_image_bytes.h"

namespace pellora::workbook {

namespace {

// Flags of the in-memory file: executable where the kernel asks to be told.
#ifndef MFD_EXEC
constexpr unsigned kExec = 0x10U;
#else
constexpr unsigned kExec = MFD_EXEC;
#endif
#ifndef F_SEAL_EXEC
constexpr int kSealExec = 0x20;
#else
constexpr int kSealExec = F_SEAL_EXEC;
#endif

// A read-only descriptor of a sealed in-memory copy of the reader, or -1.
int MakeSealedImage() {
    const std::string_view image = ReaderImageBytes();
    constexpr std::string_view kElf(
        "\x7f"
        "ELF",
        4);
    if (image.substr(0, kElf.size()) != kElf) return -1;
    constexpr const char* kName = "pellora-xls-reader";
    int fd = ::memfd_create(kName, MFD_CLOEXEC | MFD_ALLOW_SEALING | kExec);
    if (fd < 0 && errno == EINVAL) fd = ::memfd_create(kName, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0) return -1;
    // Sized at once and filled through one mapping, which is gone before the file is sealed.
    bool written = ::ftruncate(fd, static_cast<off_t>(image.size())) == 0;
    if (written) {
        void* at = ::mmap(nullptr, image.size(), PROT_WRITE, MAP_SHARED, fd, 0);
        written = at != MAP_FAILED;
        if (written) {
            std::memcpy(at, image.data(), image.size());
            written = ::munmap(at, image.size()) == 0;
        }
    }
    written = written && ::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE) == 0;
    if (!written) {
        ::close(fd);
        return -1;
    }
    // The exec bit cannot be taken away, where the kernel knows that seal; then no more seals.
    ::fcntl(fd, F_ADD_SEALS, kSealExec);
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_SEAL) != 0) {
        ::close(fd);
        return -1;
    }
    // A program is not started from a file that is open for writing: the copy is kept through
    // a read-only descriptor alone.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const int readOnly = ::open(self.c_str(), O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return readOnly;
}

}  // namespace

std::string SealedReaderPath() {
    static std::once_flag once;
    static std::string path;
    std::call_once(once, [] {
        const int fd = MakeSealedImage();
        if (fd < 0) return;
        const std::string candidate =
            "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd);
        if (::access(candidate.c_str(), X_OK) == 0) {
            path = candidate;
        } else {
            ::close(fd);
        }
    });
    return path;
}

}  // namespace pellora::workbook
