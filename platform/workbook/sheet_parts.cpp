/*
 * Finds where an xlsx package keeps its parts by following its relationships. The package
 * relationships part names the workbook part. The workbook's own relationships part maps ids to
 * the shared-strings, styles and sheet parts. The workbook part then lists the sheets in order,
 * each with one of those ids. All bytes come through the caller's PartReader, and every
 * relationship target is turned into a package-root path by ResolvePartName.
 */
#include "platform/workbook/sheet_parts.h"

#include <map>

#include "platform/workbook/ooxml_namespaces.h"
#include "platform/workbook/xml_scanner.h"

namespace pellora::workbook {

namespace {

constexpr std::string_view kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
// Caps both the relationships kept and the sheets listed, so a part with a huge number of entries
// cannot grow these without limit.
constexpr std::size_t kMaxSheets = 65'535;

struct Relationship {
    std::string target;
    std::string type;
};

// Relationship id -> target and type of a relationships part; with type, only that type's.
std::map<std::string, Relationship> Relationships(std::string_view xml, std::string_view type) {
    // A map keeps the first relationship of a repeated id (emplace does not overwrite) and
    // iterates in id order, not in document order.
    std::map<std::string, Relationship> targets;
    XmlScanner scan(xml);
    std::string id, target, kind;
    for (XmlToken t = scan.Next(); t != XmlToken::End && t != XmlToken::Error; t = scan.Next()) {
        if (t != XmlToken::Open || scan.Name() != "Relationship") continue;
        if (!scan.Attribute("Id", id) || !scan.Attribute("Target", target)) continue;
        // A relationship without a Type gets an empty kind, so it is kept only when no type is
        // asked for.
        if (!scan.Attribute("Type", kind)) kind.clear();
        if (!type.empty() && kind != type) continue;
        std::string mode;
        // External targets point outside the package and are never parts to read.
        if (scan.Attribute("TargetMode", mode) && mode == "External") continue;
        targets.emplace(id, Relationship{target, kind});
        if (targets.size() > kMaxSheets) break;
    }
    return targets;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The folder with its trailing slash: "xl/workbook.xml" gives "xl/", and a name with no slash
// gives "".
std::string Folder(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(part.substr(0, slash + 1));
}

// The relationships part of a part: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and
// "workbook.xml" gives "_rels/workbook.xml.rels".
std::string RelationshipsPartOf(std::string_view part) {
    const std::size_t slash = part.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? "" : part.substr(0, slash + 1);
    const std::string_view name = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(name) + ".rels";
}

}  // namespace

std::string ResolvePartName(std::string_view folder, std::string_view target) {
    // A target starting with '/' is taken from the package root without that slash; any other
    // target is appended to the folder.
    std::string path = !target.empty() && target[0] == '/'
                           ? std::string(target.substr(1))
                           : std::string(folder) + std::string(target);
    // Resolves "." and ".." segments.
    std::vector<std::string> segments;
    std::size_t start = 0;
    // Using <= lets the segment after the final slash be handled too; empty segments from doubled
    // or trailing slashes are dropped. For folder "xl/" and target "../docProps/app.xml", the
    // segments xl, .., docProps and app.xml leave "docProps/app.xml". A ".." at the root is
    // dropped.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        const std::string segment = path.substr(start, slash - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string joined;
    for (const std::string& s : segments) {
        if (!joined.empty()) joined += '/';
        joined += s;
    }
    return joined;
}

PackageParts ReadPackageParts(const PartReader& read) {
    PackageParts parts;
    std::string bytes;
    // Kept when _rels/.rels is missing or names no officeDocument relationship.
    std::string workbookPart = "xl/workbook.xml";
    if (read("_rels/.rels", bytes)) {
        // Only the first match in id order is taken.
        for (const auto& [id, rel] : Relationships(bytes, kOfficeDocument)) {
            workbookPart = ResolvePartName("", rel.target);
            break;
        }
    }
    // Without the workbook's relationships no sheet part can be found, so found stays false.
    if (!read(RelationshipsPartOf(workbookPart), bytes)) return parts;
    const std::map<std::string, Relationship> targets = Relationships(bytes, "");
    const std::string folder = Folder(workbookPart);
    // When several relationships share a type, the last one in id order wins.
    for (const auto& [id, rel] : targets) {
        if (EndsWith(rel.type, "/sharedStrings")) {
            parts.sharedStrings = ResolvePartName(folder, rel.target);
        } else if (EndsWith(rel.type, "/styles")) {
            parts.styles = ResolvePartName(folder, rel.target);
        }
    }
    // sharedStrings and styles may already be set here while found stays false.
    if (!read(workbookPart, bytes)) return parts;
    parts.found = true;
    XmlScanner scan(bytes);
    AcceptMainNamespaces(scan);
    AcceptRelationshipNamespaces(scan);
    std::string id, name;
    for (XmlToken t = scan.Next(); t != XmlToken::End && t != XmlToken::Error; t = scan.Next()) {
        if (t != XmlToken::Open) continue;
        if (scan.Name() == "workbookPr") {
            parts.date1904 = scan.Attribute("date1904", name) && (name == "1" || name == "true");
            continue;
        }
        if (scan.Name() != "sheet") continue;
        // A sheet with no id, or with an id absent from the workbook's relationships, is still
        // listed with an empty part, so sheet numbers keep workbook order.
        const auto target = scan.Attribute("id", id) ? targets.find(id) : targets.end();
        if (!scan.Attribute("name", name)) name.clear();
        parts.sheets.push_back({name, target == targets.end()
                                          ? std::string()
                                          : ResolvePartName(folder, target->second.target)});
        if (parts.sheets.size() >= kMaxSheets) break;
    }
    return parts;
}

}  // namespace pellora::workbook
