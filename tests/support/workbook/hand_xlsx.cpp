/*
 * Writes small xlsx archives by hand. HandXlsxParts builds the minimum package for one worksheet
 * around XML from the caller, adding shared strings and styles only when given. WriteZip stores
 * the parts through a Python zipfile script, after saving each part's bytes to a temporary file.
 * WriteHandXlsx chains the two.
 */
#include "tests/support/workbook/hand_xlsx.h"

#include <stdexcept>

#include "tests/support/temp_folder.h"
#include "tests/support/workbook/workbook_writer.h"

namespace pellora::test {

namespace {

// The arguments are the archive path, then pairs of entry name and source file, written in the
// order given.
const char* const kZipScript = R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    args = sys.argv[2:]
    for name, source in zip(args[0::2], args[1::2]):
        with open(source, 'rb') as f:
            z.writestr(name, f.read())
)PY";

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPkgRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

}  // namespace

// The part files live in parts until this function returns, which is after the script has run.
// They are named by index, so two entries with the same name still read from separate files.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    TempFolder parts("pellora-zip");
    std::vector<std::string> args = {path};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        args.push_back(entries[i].first);
        args.push_back(parts.Write("part" + std::to_string(i), entries[i].second));
    }
    if (RunPython(kZipScript, args) != 0) throw std::runtime_error("zip script failed");
}

std::vector<ZipEntry> HandXlsxParts(const std::string& sheetBody, const std::string& sharedStrings,
                                    const std::string& styles) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    // The content types and workbook relationships start with what every archive here has.
    // Optional parts add to both before the closing tags are appended.
    std::string types = head +
                        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                        "content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/"
                        "vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                        "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
                        "ContentType=\"application/"
                        "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    // This rId1 is the id that the sheet element in xl/workbook.xml names through r:id, which is
    // how the sheet finds its part.
    std::string rels = head + "<Relationships xmlns=\"" + kPkgRelNs + "\">" +
                       "<Relationship Id=\"rId1\" Type=\"" + kRelNs +
                       "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    if (!sharedStrings.empty()) {
        types +=
            "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
        // Shared strings and styles take the fixed ids rId2 and rId3, so either can be left out
        // without renumbering the other.
        rels += std::string("<Relationship Id=\"rId2\" Type=\"") + kRelNs +
                "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    }
    if (!styles.empty()) {
        types +=
            "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
        rels += std::string("<Relationship Id=\"rId3\" Type=\"") + kRelNs +
                "/styles\" Target=\"styles.xml\"/>";
    }
    types += "</Types>";
    rels += "</Relationships>";
    // The package relationships point at xl/workbook.xml, which lists one sheet under a fixed
    // name. sheetBody goes inside the worksheet element exactly as given.
    std::vector<ZipEntry> parts = {
        {"[Content_Types].xml", types},
        {"_rels/.rels", head + "<Relationships xmlns=\"" + kPkgRelNs + "\">" +
                            "<Relationship Id=\"rId1\" Type=\"" + kRelNs +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {"xl/workbook.xml", head + "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs +
                                "\"><sheets><sheet name=\"명단\" sheetId=\"1\" r:id=\"rId1\"/>"
                                "</sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels", rels},
        {"xl/worksheets/sheet1.xml", head + "<worksheet xmlns=\"" + kMainNs + "\" xmlns:r=\"" +
                                         kRelNs + "\">" + sheetBody + "</worksheet>"},
    };
    // Optional parts follow the worksheet only when their bodies are non-empty, matching the
    // overrides and relationships added above.
    if (!sharedStrings.empty()) {
        parts.push_back({"xl/sharedStrings.xml",
                         head + "<sst xmlns=\"" + kMainNs + "\">" + sharedStrings + "</sst>"});
    }
    if (!styles.empty()) {
        parts.push_back({"xl/styles.xml", head + "<styleSheet xmlns=\"" + kMainNs + "\">" + styles +
                                              "</styleSheet>"});
    }
    return parts;
}

void WriteHandXlsx(const std::string& path, const std::string& sheetBody,
                   const std::string& sharedStrings, const std::string& styles) {
    WriteZip(path, HandXlsxParts(sheetBody, sharedStrings, styles));
}

}  // namespace pellora::test
