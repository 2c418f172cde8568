#pragma once
// The namespaces whose prefixed attributes the xlsx readers take for the format's own.

#include <string_view>

#include "platform/workbook/xml_scanner.h"

namespace pellora::workbook {

/// The spreadsheet namespace, transitional and strict.
inline constexpr std::string_view kMainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kStrictMainNamespace =
    "http://purl.oclc.org/ooxml/spreadsheetml/main";

/// The relationships namespace of a part's `r:id` attributes, transitional and strict.
inline constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kStrictRelationshipsNamespace =
    "http://purl.oclc.org/ooxml/officeDocument/relationships";

/// Lets scan match attributes prefixed with the spreadsheet namespace.
inline void AcceptMainNamespaces(XmlScanner& scan) {
    scan.AcceptNamespace(kMainNamespace);
    scan.AcceptNamespace(kStrictMainNamespace);
}

/// Lets scan match attributes prefixed with the relationships namespace.
inline void AcceptRelationshipNamespaces(XmlScanner& scan) {
    scan.AcceptNamespace(kRelationshipsNamespace);
    scan.AcceptNamespace(kStrictRelationshipsNamespace);
}

}  // namespace pellora::workbook
