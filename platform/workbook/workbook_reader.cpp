#include "platform/workbook/workbook_reader.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string_view>

#include "platform/workbook/child_reader.h"
#include "platform/workbook/workbook_model.h"
#include "platform/workbook/zip_loader.h"

namespace pellora::workbook {

namespace {

// The largest workbook file accepted.
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

constexpr std::string_view kZipMagic("PK\x03\x04", 4);
constexpr std::string_view kOle2Magic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Size of a regular file of at most kMaxFileBytes; false for anything else.
bool FileSize(const std::string& path, std::size_t& size) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileBytes) return false;
    size = static_cast<std::size_t>(st.st_size);
    return true;
}

// Reads up to size bytes from the start of the file.
bool ReadStart(const std::string& path, std::size_t size, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.resize(size);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

}  // namespace

OpenError LoadWorkbookModel(const std::string& path, WorkbookModel& model) {
    std::size_t size = 0;
    std::string bytes;
    if (!FileSize(path, size) || !ReadStart(path, kOle2Magic.size(), bytes)) {
        return OpenError::CannotRead;
    }
    if (bytes.compare(0, kZipMagic.size(), kZipMagic) == 0) {
        // The package is read whole; it is released as soon as its cells are collected.
        if (!ReadStart(path, size, bytes)) return OpenError::CannotRead;
        return LoadZipWorkbook(bytes, model);
    }
    if (bytes == kOle2Magic) {
        // The xls records are read outside the client's address space, in a child process;
        // the next one is started at once, to wait for the next read.
        const OpenError error =
            ReadInChild(ReaderProgramPath(), "xls", path, model, LimitsForFile(size));
        PrepareReaderChild(ReaderProgramPath());
        return error;
    }
    return OpenError::NotWorkbook;
}

std::unique_ptr<WorkbookReader> OpenWorkbook(const std::string& path, OpenError* error,
                                             long maxCells) {
    OpenError dummy;
    OpenError& result = error != nullptr ? *error : dummy;
    WorkbookModel model;
    model.maxCells = maxCells;
    result = LoadWorkbookModel(path, model);
    if (result != OpenError::None) return nullptr;
    return std::make_unique<LoadedWorkbook>(std::move(model), path);
}

}  // namespace pellora::workbook
