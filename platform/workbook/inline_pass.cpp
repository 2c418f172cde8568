/*
 * Scans each worksheet part of an xlsx package for inline-string cells, and for values that no
 * reader produced. SheetParts lists the sheet parts through the PartReader. Each listed part whose
 * name is in sheetNames is unpacked into one shared buffer and its inline strings go to sink
 * through ReadInlineStrings. The buffer is released before the next part.
 */
#include "platform/workbook/inline_pass.h"

#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>
#include <utility>

#include "platform/workbook/inline_strings.h"
#include "platform/workbook/sheet_parts.h"

namespace pellora::workbook {

bool ReadPackageInlineStrings(std::string_view bytes, const std::vector<std::string>& sheetNames,
                              const std::vector<bool>& hasCells, const InlineSheetSink& sink,
                              const UnreadableSheetSink& unreadable) {
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size());
    orcus::zip_archive archive(&stream);
    archive.load();
    std::vector<unsigned char> buffer;
    // A zip error while reading a listed part reads as a missing part; the buffer is emptied and
    // freed after each copy.
    const PartReader read = [&](std::string_view name, std::string& out) {
        try {
            if (!archive.read_file_entry(name, buffer)) return false;
        } catch (const orcus::zip_error&) {
            return false;
        }
        out.assign(buffer.begin(), buffer.end());
        buffer.clear();
        buffer.shrink_to_fit();
        return true;
    };
    for (const SheetPart& part : SheetParts(read)) {
        // Parts without a path are skipped, as are sheets whose name is not in sheetNames; with
        // duplicate names the first position wins.
        if (part.part.empty()) continue;
        std::size_t index = 0;
        while (index < sheetNames.size() && sheetNames[index] != part.name) ++index;
        if (index == sheetNames.size()) continue;
        try {
            if (!archive.read_file_entry(part.part, buffer)) continue;
        } catch (const orcus::zip_error&) {
            continue;
        }
        const std::string_view xml(reinterpret_cast<const char*>(buffer.data()), buffer.size());
        // A sheet counts as read when the library gave it cells or when this pass finds an inline
        // string in it.
        bool found = index < hasCells.size() && hasCells[index];
        if (xml.find("inlineStr") != std::string_view::npos) {
            const bool ok =
                ReadInlineStrings(xml, [&](std::int32_t row, std::int32_t col, std::string text) {
                    found = true;
                    sink(index, row, col, std::move(text));
                });
            // A malformed inline-string part stops the whole pass with false; the cells and sheets
            // reported so far stay reported.
            if (!ok) return false;
        }
        // A value element, plain or with a namespace prefix, marks a sheet that holds values
        // nobody read.
        if (!found && (xml.find("<v>") != std::string_view::npos ||
                       xml.find("<v ") != std::string_view::npos ||
                       xml.find(":v>") != std::string_view::npos)) {
            unreadable(index);
        }
        buffer.clear();
        buffer.shrink_to_fit();
    }
    return true;
}

}  // namespace pellora::workbook
