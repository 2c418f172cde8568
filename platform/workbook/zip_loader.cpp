#include "platform/workbook/zip_loader.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include "platform/trace.h"
#include "platform/workbook/cell_collector.h"
#include "platform/workbook/ods_content.h"
#include "platform/workbook/read_progress.h"
#include "platform/workbook/xlsx_package.h"
#include "platform/workbook/zip_check.h"

namespace pellora::workbook {

namespace {

constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

OpenError Refused(OpenError error, const std::string& why) {
    trace::Write(trace::kImport, "workbook contents refused: " + why);
    return error;
}

}  // namespace

OpenError LoadZipWorkbook(std::string_view bytes, WorkbookModel& model, ReadProgress* progress) {
    std::map<std::string, std::uint64_t, std::less<>> sizes;
    if (!ZipLooksSound(bytes, kMaxUnpackedBytes, progress != nullptr ? &sizes : nullptr)) {
        return Refused(OpenError::Corrupt, "the archive is damaged");
    }
    if (progress != nullptr) progress->KnowSizes(std::move(sizes));
    try {
        orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size());
        orcus::zip_archive archive(&stream);
        archive.load();
        // One buffer unpacks every part in turn: a part grows it only where it is larger than
        // every part before it.
        std::vector<unsigned char> buffer;
        // A part that is there but does not unpack makes the archive damaged (thrown).
        const PartReader read = [&](std::string_view name, std::string& out) {
            if (!archive.read_file_entry(name, buffer)) return false;
            out.assign(buffer.begin(), buffer.end());
            return true;
        };
        const PartVisitor visit = [&](std::string_view name,
                                      const std::function<void(std::string_view)>& use) {
            if (!archive.read_file_entry(name, buffer)) return false;
            use(std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()));
            return true;
        };
        CellCollector cells(model);
        std::string mimetype;
        if (read("mimetype", mimetype) && mimetype.substr(0, kOdsMimeType.size()) == kOdsMimeType) {
            std::string styles, why;
            read("styles.xml", styles);
            if (progress != nullptr) progress->PlanPart("content.xml");
            if (!visit("content.xml", [&](std::string_view content) {
                    if (progress != nullptr) progress->Unpacked(content.size());
                    why = ReadOdsContent(content, styles, cells, progress);
                })) {
                return Refused(OpenError::Corrupt, "content.xml is missing");
            }
            if (!why.empty()) return Refused(OpenError::Corrupt, why);
        } else if (!ReadXlsxPackage(read, visit, cells, progress)) {
            return Refused(OpenError::NotWorkbook, "no workbook part");
        }
        std::vector<unsigned char>().swap(buffer);  // before the cells are stored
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
