/*
 * Implements a pull scanner over XML held in memory, together with the decoding of its character
 * data. Next advances m_pos and leaves views of the last tag's name, its attributes or its text in
 * the members. Attribute, QualifiedAttribute and AppendText read those views, so they answer only
 * for the latest token. Open and Close tokens move an element depth, on which Bind and Unbind keep
 * a stack of prefix bindings. Accepted searches that stack to decide whether a prefixed attribute
 * matches. Text is decoded only when asked, through AppendDecoded and AppendLineEnds.
 */
#include "platform/workbook/xml_scanner.h"

#include <cstdint>

#include "platform/cp949.h"

namespace pellora::workbook {

namespace {

// The most namespace prefixes kept in scope at once; further ones are not resolved.
constexpr std::size_t kMaxBindings = 64;

// The four whitespace characters of XML.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The part after the first colon, or the whole name when it has none: "r:id" gives "id".
std::string_view LocalName(std::string_view qualified) {
    const std::size_t colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// Decodes the reference between '&' and ';' (exclusive); false when it is none.
bool DecodeReference(std::string_view ref, std::string& out) {
    if (ref == "amp") return out += '&', true;
    if (ref == "lt") return out += '<', true;
    if (ref == "gt") return out += '>', true;
    if (ref == "quot") return out += '"', true;
    if (ref == "apos") return out += '\'', true;
    // A numeric reference: "#65" and "#x41" both give "A". At most eight digits are taken, so the
    // value fits in 32 bits.
    if (ref.size() < 2 || ref[0] != '#') return false;
    const bool hex = ref[1] == 'x' || ref[1] == 'X';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t cp = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return false;
        }
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    // Zero, values past U+10FFFF and surrogates are not characters, so they become U+FFFD.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    cp949::AppendUtf8(out, cp);
    return true;
}

}  // namespace

// "a\r\nb\rc" gives "a\nb\nc": a CR followed by an LF counts as one line end.
void AppendLineEnds(std::string_view raw, std::string& out) {
    std::size_t i = 0;
    while (i < raw.size()) {
        const std::size_t cr = raw.find('\r', i);
        if (cr == std::string_view::npos) {
            out.append(raw.substr(i));
            return;
        }
        out.append(raw.substr(i, cr - i));
        out += '\n';
        i = cr + 1;
        if (i < raw.size() && raw[i] == '\n') ++i;
    }
}

void AppendDecoded(std::string_view raw, std::string& out) {
    std::size_t i = 0;
    while (i < raw.size()) {
        const std::size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            AppendLineEnds(raw.substr(i), out);
            return;
        }
        // Only the literal text goes through line-end handling; a decoded "&#13;" is appended as
        // it is and stays a CR.
        AppendLineEnds(raw.substr(i, amp - i), out);
        const std::size_t semi = raw.find(';', amp + 1);
        // A reference name longer than eleven characters is not decoded. In that case, as with an
        // unknown name, the '&' is kept and scanning resumes right after it, so the rest is copied
        // as written.
        if (semi == std::string_view::npos || semi - amp > 12 ||
            !DecodeReference(raw.substr(amp + 1, semi - amp - 1), out)) {
            out += '&';
            i = amp + 1;
            continue;
        }
        i = semi + 1;
    }
}

XmlToken XmlScanner::Next() {
    // An error is sticky: once m_failed is set, every later call returns Error.
    if (m_failed) return XmlToken::Error;
    // This is the Close that follows an empty-element tag. Clearing the attributes stops Attribute
    // from still reporting that tag's attributes.
    if (m_pendingClose) {
        m_pendingClose = false;
        m_attributes = {};
        Unbind();
        return XmlToken::Close;
    }
    auto fail = [this] {
        m_failed = true;
        return XmlToken::Error;
    };
    while (m_pos < m_xml.size()) {
        // Character data runs up to the next '<' or the end of the input; its entities are decoded
        // later, in AppendText.
        if (m_xml[m_pos] != '<') {
            const std::size_t lt = m_xml.find('<', m_pos);
            const std::size_t stop = lt == std::string_view::npos ? m_xml.size() : lt;
            m_text = m_xml.substr(m_pos, stop - m_pos);
            m_cdata = false;
            m_pos = stop;
            return XmlToken::Text;
        }
        const std::string_view rest = m_xml.substr(m_pos);
        if (rest.substr(0, 9) == "<![CDATA[") {
            const std::size_t end = rest.find("]]>");
            if (end == std::string_view::npos) return fail();
            m_text = rest.substr(9, end - 9);
            m_cdata = true;
            // CDATA content is kept raw, and m_cdata tells AppendText not to decode references in
            // it.
            m_pos += end + 3;
            return XmlToken::Text;
        }
        if (rest.substr(0, 4) == "<!--") {
            const std::size_t end = rest.find("-->");
            if (end == std::string_view::npos) return fail();
            m_pos += end + 3;
            continue;
        }
        // Processing instructions, the XML declaration and other "<!" constructs are skipped up to
        // the first '>'.
        if (rest.size() > 1 && (rest[1] == '?' || rest[1] == '!')) {
            const std::size_t end = rest.find('>');
            if (end == std::string_view::npos) return fail();
            m_pos += end + 1;
            continue;
        }
        // A tag: find its end outside quoted attribute values.
        std::size_t i = 1;
        char quote = 0;
        // Quotes are tracked so that a '>' inside an attribute value does not end the tag.
        for (; i < rest.size(); ++i) {
            const char c = rest[i];
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        if (i >= rest.size()) return fail();
        std::string_view inner = rest.substr(1, i - 1);
        m_pos += i + 1;
        const bool closing = !inner.empty() && inner[0] == '/';
        if (closing) inner.remove_prefix(1);
        // For "<a/>", this call returns Open with m_pendingClose set, and the next call returns
        // its Close.
        const bool empty = !closing && !inner.empty() && inner.back() == '/';
        if (empty) inner.remove_suffix(1);
        std::size_t n = 0;
        while (n < inner.size() && !IsSpace(inner[n])) ++n;
        // A tag without a name, such as "< a>" or "</>", is malformed.
        if (n == 0) return fail();
        m_name = LocalName(inner.substr(0, n));
        m_attributes = closing ? std::string_view() : inner.substr(n);
        m_pendingClose = empty;
        if (closing) {
            Unbind();
            return XmlToken::Close;
        }
        // The depth is raised before Bind, so the element's own declarations are recorded at its
        // depth and removed at its Close.
        ++m_depth;
        Bind();
        return XmlToken::Open;
    }
    return XmlToken::End;
}

void XmlScanner::Bind() {
    // Tags that declare no prefix skip the parse.
    if (m_attributes.find("xmlns:") == std::string_view::npos) return;
    const std::string_view a = m_attributes;
    std::size_t i = 0;
    while (i < a.size() && m_bindings.size() < kMaxBindings) {
        const std::size_t at = a.find("xmlns:", i);
        if (at == std::string_view::npos) return;
        const std::size_t eq = a.find('=', at);
        if (eq == std::string_view::npos) return;
        std::size_t q = eq + 1;
        while (q < a.size() && IsSpace(a[q])) ++q;
        // An unquoted declaration value ends the parse; bindings already recorded stay. Only
        // "xmlns:" is searched for, so a default "xmlns=" declaration is never recorded.
        if (q >= a.size() || (a[q] != '"' && a[q] != '\'')) return;
        const std::size_t end = a.find(a[q], q + 1);
        if (end == std::string_view::npos) return;
        // Only a declaration that starts an attribute name counts.
        if (at == 0 || IsSpace(a[at - 1])) {
            std::string_view prefix = a.substr(at + 6, eq - at - 6);
            while (!prefix.empty() && IsSpace(prefix.back())) prefix.remove_suffix(1);
            // Prefix and uri are views into the input, so they stay valid only while the input
            // does.
            m_bindings.push_back({prefix, a.substr(q + 1, end - q - 1), m_depth});
        }
        i = end + 1;
    }
}

void XmlScanner::Unbind() {
    while (!m_bindings.empty() && m_bindings.back().depth >= m_depth) m_bindings.pop_back();
    if (m_depth > 0) --m_depth;
}

bool XmlScanner::Accepted(std::string_view prefix) const {
    // The search runs from the newest binding, so an inner redeclaration of a prefix hides the
    // outer one. The nearest binding alone decides.
    for (auto b = m_bindings.rbegin(); b != m_bindings.rend(); ++b) {
        if (b->prefix != prefix) continue;
        for (const std::string& uri : m_accepted) {
            if (b->uri == uri) return true;
        }
        return false;
    }
    return false;
}

bool XmlScanner::Attribute(std::string_view localName, std::string& value) const {
    return FindAttribute(localName, false, value);
}

bool XmlScanner::QualifiedAttribute(std::string_view qualifiedName, std::string& value) const {
    return FindAttribute(qualifiedName, true, value);
}

bool XmlScanner::FindAttribute(std::string_view wanted, bool qualified, std::string& value) const {
    std::string_view a = m_attributes;
    std::size_t i = 0;
    while (i < a.size()) {
        while (i < a.size() && IsSpace(a[i])) ++i;
        const std::size_t nameStart = i;
        while (i < a.size() && a[i] != '=' && !IsSpace(a[i])) ++i;
        const std::string_view name = a.substr(nameStart, i - nameStart);
        while (i < a.size() && IsSpace(a[i])) ++i;
        // An attribute without '=' or without a quoted value stops the search, so later attributes
        // are not examined.
        if (i >= a.size() || a[i] != '=') return false;
        ++i;
        while (i < a.size() && IsSpace(a[i])) ++i;
        if (i >= a.size() || (a[i] != '"' && a[i] != '\'')) return false;
        const char quote = a[i++];
        const std::size_t end = a.find(quote, i);
        if (end == std::string_view::npos) return false;
        // With wanted "id", the name "r:id" matches by its local name, but the prefix "r" must
        // then be bound to an accepted namespace. "xmlns:id" never matches.
        bool match = qualified ? name == wanted : LocalName(name) == wanted;
        if (match && !qualified && name.size() != wanted.size()) {
            // The prefix is the name less the colon and the wanted local name.
            const std::string_view prefix = name.substr(0, name.size() - wanted.size() - 1);
            match = prefix != "xmlns" && Accepted(prefix);
        }
        if (match) {
            value.clear();
            AppendDecoded(a.substr(i, end - i), value);
            return true;
        }
        i = end + 1;
    }
    return false;
}

void XmlScanner::AppendText(std::string& out) const {
    // CDATA holds no references, so only its line ends are converted.
    if (m_cdata) {
        AppendLineEnds(m_text, out);
    } else {
        AppendDecoded(m_text, out);
    }
}

}  // namespace pellora::workbook
