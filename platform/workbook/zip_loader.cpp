#include "platform/workbook/zip_loader.h"

#include <stdexcept>

#include "platform/trace.h"
#include "platform/workbook/cell_collector.h"
#include "platform/workbook/ods_content.h"
#include "platform/workbook/read_progress.h"
#include "platform/workbook/xlsx_package.h"
#include "platform/workbook/zip_check.h"
#include "platform/workbook/zip_unpack.h"

namespace pellora::workbook {

namespace {

constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

OpenError Refused(OpenError error, const std::string& why) {
    trace::Write(trace::kImport, "workbook contents refused: " + why);
    return error;
}

}  // namespace

OpenError LoadZipWorkbook(std::string_view bytes, WorkbookModel& model, ReadProgress* progress) {
    ZipDirectory directory;
    if (!ZipLooksSound(bytes, kMaxUnpackedBytes, &directory)) {
        return Refused(OpenError::Corrupt, "the archive is damaged");
    }
    if (progress != nullptr) {
        std::map<std::string, std::uint64_t, std::less<>> sizes;
        for (const auto& [name, entry] : directory) sizes.emplace(name, entry.unpacked);
        progress->KnowSizes(std::move(sizes));
    }
    try {
        // One buffer unpacks every part in turn; it is released before the cells are stored.
        UnpackBuffer buffer;
        // A part that is there but does not unpack makes the archive damaged (thrown).
        const auto unpack = [&](std::string_view name, const UnpackReport& report) {
            const auto entry = directory.find(name);
            if (entry == directory.end()) return false;
            if (!buffer.Unpack(bytes, entry->second, report)) {
                throw std::runtime_error(std::string(name) + " does not unpack");
            }
            return true;
        };
        const PartReader read = [&](std::string_view name, std::string& out) {
            if (!unpack(name, {})) return false;
            out.assign(buffer.View());
            return true;
        };
        // The parts visited are the ones parsed at length: their unpacking counts as progress.
        const PartVisitor visit = [&](std::string_view name,
                                      const std::function<void(std::string_view)>& use) {
            const auto entry = directory.find(name);
            if (progress != nullptr && entry != directory.end()) {
                progress->BeginPart(entry->second.unpacked);
            }
            const UnpackReport report = [progress](std::uint64_t done) {
                if (progress != nullptr) progress->Unpacking(done);
            };
            if (!unpack(name, report)) return false;
            use(buffer.View());
            return true;
        };
        CellCollector cells(model);
        std::string mimetype;
        if (read("mimetype", mimetype) && mimetype.substr(0, kOdsMimeType.size()) == kOdsMimeType) {
            std::string styles, why;
            read("styles.xml", styles);
            if (progress != nullptr) progress->PlanPart("content.xml");
            if (!visit("content.xml", [&](std::string_view content) {
                    why = ReadOdsContent(content, styles, cells, progress);
                })) {
                return Refused(OpenError::Corrupt, "content.xml is missing");
            }
            if (!why.empty()) return Refused(OpenError::Corrupt, why);
        } else if (!ReadXlsxPackage(read, visit, cells, progress)) {
            return Refused(OpenError::NotWorkbook, "no workbook part");
        }
        buffer.Release();
        cells.Store();
    } catch (const TooManyCells&) {
        return Refused(OpenError::TooManyCells, "more cells than the bound");
    } catch (const std::bad_alloc&) {
        return Refused(OpenError::TooManyCells, "out of memory");
    } catch (const std::exception& e) {
        return Refused(OpenError::Corrupt, e.what());
    }
    if (model.sheets.empty()) return Refused(OpenError::Corrupt, "no sheet");
    return OpenError::None;
}

}  // namespace pellora::workbook
