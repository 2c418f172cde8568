#include "platform/workbook/workbook_reader.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/workbook/child_reader.h"
#include "platform/workbook/package_workbook.h"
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

// Reads the whole file of size bytes into memory that is not filled first; its bytes read.
bool ReadWhole(const std::string& path, std::size_t size, std::unique_ptr<char[]>& bytes,
               std::size_t& got) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes = std::make_unique_for_overwrite<char[]>(size);
    in.read(bytes.get(), static_cast<std::streamsize>(size));
    got = static_cast<std::size_t>(in.gcount());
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

OpenError LoadWorkbookModel(const std::string& path, WorkbookModel& model, ReadProgress* progress) {
    std::size_t size = 0;
    std::string bytes;
    if (!FileSize(path, size) || !ReadStart(path, kOle2Magic.size(), bytes)) {
        return OpenError::CannotRead;
    }
    if (bytes.compare(0, kZipMagic.size(), kZipMagic) == 0) {
        // The package is read whole; it is released as soon as its cells are collected.
        std::unique_ptr<char[]> package;
        std::size_t got = 0;
        if (!ReadWhole(path, size, package, got)) return OpenError::CannotRead;
        return LoadZipWorkbook(std::string_view(package.get(), got), model, progress);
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
                                             long maxCells, const ReadReport& report) {
    OpenError dummy;
    OpenError& result = error != nullptr ? *error : dummy;
    WorkbookModel model;
    model.maxCells = maxCells;
    ReadProgress progress(report);
    result = LoadWorkbookModel(path, model, report ? &progress : nullptr);
    if (result != OpenError::None) return nullptr;
    progress.Finish();
    return std::make_unique<LoadedWorkbook>(std::move(model), path);
}

std::unique_ptr<WorkbookReader> OpenWorkbookNames(const std::string& path, OpenError* error,
                                                  long maxCells, const ReadReport& report) {
    OpenError dummy;
    OpenError& result = error != nullptr ? *error : dummy;
    std::size_t size = 0;
    std::string start;
    if (!FileSize(path, size) || !ReadStart(path, kZipMagic.size(), start)) {
        result = OpenError::CannotRead;
        return nullptr;
    }
    if (start != kZipMagic) return OpenWorkbook(path, error, maxCells, report);
    std::unique_ptr<char[]> package;
    std::size_t got = 0;
    if (!ReadWhole(path, size, package, got)) {
        result = OpenError::CannotRead;
        return nullptr;
    }
    WorkbookModel model;
    model.maxCells = maxCells;
    model.onlySheet = kNamesOnly;
    ReadProgress progress(report);
    result =
        LoadZipWorkbook(std::string_view(package.get(), got), model, report ? &progress : nullptr);
    if (result != OpenError::None) return nullptr;
    progress.Finish();
    // An ods package was read whole.
    if (model.onlySheet == 0) return std::make_unique<LoadedWorkbook>(std::move(model), path);
    return std::make_unique<PackageWorkbook>(std::move(package), got, std::move(model), path);
}

}  // namespace pellora::workbook
