#include "platform/workbook/workbook_reader.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/workbook/child_reader.h"
#include "platform/workbook/orcus_loader.h"
#include "platform/workbook/workbook_model.h"

namespace pellora::workbook {

namespace {

// The largest workbook file accepted.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

constexpr std::string_view kZipMagic("PK\x03\x04", 4);
constexpr std::string_view kOle2Magic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Reads the whole regular file, at most kMaxFileBytes.
bool ReadWhole(const std::string& path, std::string& bytes) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(static_cast<std::size_t>(st.st_size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

}  // namespace

std::unique_ptr<WorkbookReader> OpenWorkbook(const std::string& path, OpenError* error,
                                             long maxCells) {
    OpenError dummy;
    OpenError& result = error != nullptr ? *error : dummy;
    std::string bytes;
    if (!ReadWhole(path, bytes)) {
        result = OpenError::CannotRead;
        return nullptr;
    }
    WorkbookModel model;
    model.maxCells = maxCells;
    if (bytes.compare(0, kZipMagic.size(), kZipMagic) == 0) {
        result = LoadZipWorkbook(bytes, model);
    } else if (bytes.compare(0, kOle2Magic.size(), kOle2Magic) == 0) {
        bytes.clear();
        bytes.shrink_to_fit();
        // The xls library is not trusted with outside files: it runs in a child process.
        result = ReadInChild("xls", path, model);
    } else {
        result = OpenError::NotWorkbook;
    }
    if (result != OpenError::None) return nullptr;
    return std::make_unique<LoadedWorkbook>(std::move(model));
}

}  // namespace pellora::workbook
