#include "platform/workbook/zip_loader.h"

#include <stdexcept>

#include "platform/trace.h"
#include "platform/workbook/cell_collector.h"
#include "platform/workbook/ods_content.h"
#include "platform/workbook/read_progress.h"
#include "platform/workbook/xlsx_package.h"
#include "platform/workbook/xml_encoding.h"
#include "platform/workbook/xml_scanner.h"
#include "platform/workbook/zip_check.h"
#include "platform/workbook/zip_unpack.h"

namespace pellora::workbook {

namespace {

constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

OpenError Refused(OpenError error, const std::string& why) {
    trace::Write(trace::kImport, "workbook contents refused: " + why);
    return error;
}

// The directory with every member name's '\' read as the folder separator '/', as some
// writers store them; a name met twice so keeps its first entry.
ZipDirectory WithSlashes(ZipDirectory directory) {
    ZipDirectory named;
    for (auto& [name, entry] : directory) {
        std::string slashed = name;
        for (char& c : slashed) {
            if (c == '\\') c = '/';
        }
        named.emplace(std::move(slashed), entry);
    }
    return named;
}

// The media type of the package's root in an OpenDocument manifest; empty when it names none.
std::string ManifestMediaType(std::string_view manifest) {
    XmlScanner scan(manifest);
    std::string path, type;
    for (XmlToken t = scan.Next(); t != XmlToken::End && t != XmlToken::Error; t = scan.Next()) {
        if (t != XmlToken::Open || scan.Name() != "file-entry") continue;
        if (scan.QualifiedAttribute("manifest:full-path", path) && path == "/" &&
            scan.QualifiedAttribute("manifest:media-type", type)) {
            return type;
        }
    }
    return {};
}

}  // namespace

OpenError LoadZipWorkbook(std::string_view bytes, WorkbookModel& model, ReadProgress* progress) {
    ZipDirectory directory;
    if (!ZipLooksSound(bytes, kMaxUnpackedBytes, &directory)) {
        return Refused(OpenError::Corrupt, "the archive is damaged");
    }
    directory = WithSlashes(std::move(directory));
    if (progress != nullptr) {
        std::map<std::string, std::uint64_t, std::less<>> sizes;
        for (const auto& [name, entry] : directory) sizes.emplace(name, entry.unpacked);
        progress->KnowSizes(std::move(sizes));
    }
    try {
        // One buffer unpacks every part in turn; it is released before the cells are stored.
        UnpackBuffer buffer;
        // A part in UTF-16 is converted here, for the scanners read UTF-8.
        std::string converted;
        // A part that is there but does not unpack (or convert) makes the archive damaged
        // (thrown).
        const auto unpack = [&](std::string_view name, const UnpackReport& report) {
            const auto entry = directory.find(name);
            if (entry == directory.end()) return false;
            if (!buffer.Unpack(bytes, entry->second, report)) {
                throw std::runtime_error(std::string(name) + " does not unpack");
            }
            return true;
        };
        const auto text = [&](std::string_view name) -> std::string_view {
            const std::string_view form = Utf16Form(buffer.View());
            if (form.empty()) return buffer.View();
            if (!Utf16ToUtf8(buffer.View(), form, converted)) {
                throw std::runtime_error(std::string(name) + " is not valid " + std::string(form));
            }
            return converted;
        };
        const PartReader read = [&](std::string_view name, std::string& out) {
            if (!unpack(name, {})) return false;
            out.assign(text(name));
            std::string().swap(converted);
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
            use(text(name));
            std::string().swap(converted);
            return true;
        };
        CellCollector cells(model);
        std::string mimetype, manifest;
        if (!read("mimetype", mimetype) && read("META-INF/manifest.xml", manifest)) {
            mimetype = ManifestMediaType(manifest);
        }
        // Without a type named, a package with an OpenDocument content part and no workbook
        // part of the other format is taken for a spreadsheet (its content tells).
        const bool ods = mimetype.empty() ? !directory.contains("_rels/.rels") &&
                                                directory.contains("content.xml")
                                          : mimetype.substr(0, kOdsMimeType.size()) == kOdsMimeType;
        if (ods) {
            model.onlySheet = 0;  // names and cells share one part: every sheet is read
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
