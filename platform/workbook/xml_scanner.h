#pragma once
// A small pull scanner of XML text held in memory, for the parts of a workbook that the
// spreadsheet library does not deliver. It reads tags, attributes and character data; it does
// not check well-formedness beyond what it needs, and never reads outside its input.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::workbook {

/// What the scanner found next.
enum class XmlToken { Open, Close, Text, End, Error };

/// Walks the tags and texts of an XML text in order.
class XmlScanner {
  public:
    /// Scans xml, which must outlive the scanner.
    explicit XmlScanner(std::string_view xml) : m_xml(xml) {}

    /// Moves to the next start tag (Open, also for an empty-element tag, which is followed by
    /// its Close), end tag (Close), run of character data (Text), the end of the input (End) or
    /// a malformed construct (Error, which repeats). Comments, processing instructions and
    /// declarations are skipped; CDATA sections are text.
    XmlToken Next();

    /// Local name (without namespace prefix) of the last Open or Close.
    std::string_view Name() const { return m_name; }

    /// Lets Attribute match a prefixed attribute whose prefix is bound to uri where it is met.
    void AcceptNamespace(std::string_view uri) { m_accepted.emplace_back(uri); }

    /// The value of the attribute with the given local name on the last Open, entities
    /// decoded, into value; false when the tag has none. An attribute matches without a
    /// prefix, or with a prefix bound to a namespace told to AcceptNamespace; namespace
    /// declarations never match.
    bool Attribute(std::string_view localName, std::string& value) const;

    /// The value of the attribute with the given qualified name ("office:value") on the last
    /// Open, as Attribute gives it.
    bool QualifiedAttribute(std::string_view qualifiedName, std::string& value) const;

    /// The character data of the last Text, entities decoded, appended to out.
    void AppendText(std::string& out) const;

    /// Bytes of the input scanned so far.
    std::size_t Position() const { return m_pos; }

  private:
    // A namespace prefix declared on an element open at the given depth.
    struct Binding {
        std::string_view prefix;
        std::string_view uri;
        int depth;
    };

    bool FindAttribute(std::string_view name, bool qualified, std::string& value) const;
    void Bind();
    void Unbind();
    bool Accepted(std::string_view prefix) const;

    std::string_view m_xml;
    std::size_t m_pos = 0;
    std::string_view m_name;
    std::string_view m_attributes;
    std::string_view m_text;
    bool m_cdata = false;
    bool m_pendingClose = false;
    bool m_failed = false;
    int m_depth = 0;
    std::vector<Binding> m_bindings;
    std::vector<std::string> m_accepted;
};

/// Appends raw XML character data to out with the five named and the numeric character
/// references decoded (as UTF-8) and every literal CR LF or lone CR read as LF, as XML's
/// end-of-line handling gives them (a CR written as a reference stays); an unknown reference
/// stays as it is.
void AppendDecoded(std::string_view raw, std::string& out);

/// Appends raw to out with every CR LF or lone CR turned into LF.
void AppendLineEnds(std::string_view raw, std::string& out);

}  // namespace pellora::workbook
