/*
 * Scans a shared-strings part token by token, building one text per si element from its t runs and
 * skipping any t nested in rPh. Each t run is unescaped alone, from textStart on, so earlier runs
 * are not decoded twice. Every closing tag reports its position to progress.
 */
#include "platform/workbook/xlsx_shared_strings.h"

#include "platform/workbook/read_progress.h"
#include "platform/workbook/xlsx_text.h"
#include "platform/workbook/xml_scanner.h"

namespace pellora::workbook {

std::string ReadSharedStrings(std::string_view xml, std::size_t maxCount,
                              std::vector<std::string>& texts, ReadProgress* progress) {
    XmlScanner scan(xml);
    ParsePosition position(progress);
    bool inItem = false, inText = false;
    // Nesting depth of rPh inside the current item; text is taken only at depth 0.
    int phonetic = 0;
    std::string text;
    std::size_t textStart = 0;
    for (;;) {
        switch (scan.Next()) {
            case XmlToken::End:
                return {};
            case XmlToken::Error:
                return "malformed shared strings";
            case XmlToken::Open:
                if (scan.Name() == "si") {
                    inItem = true;
                    phonetic = 0;
                    text.clear();
                } else if (inItem && scan.Name() == "rPh") {
                    ++phonetic;
                } else if (inItem && scan.Name() == "t" && phonetic == 0) {
                    inText = true;
                    textStart = text.size();
                }
                break;
            case XmlToken::Close:
                position.At(scan.Position());
                if (scan.Name() == "si" && inItem) {
                    // The check comes before the push, so exactly maxCount texts are accepted and
                    // the next one fails.
                    if (texts.size() >= maxCount) return "too many shared strings";
                    texts.push_back(std::move(text));
                    text.clear();
                    inItem = inText = false;
                } else if (scan.Name() == "t" && inText) {
                    inText = false;
                    UnescapeTextFrom(text, textStart);
                } else if (scan.Name() == "rPh" && phonetic > 0) {
                    --phonetic;
                }
                break;
            case XmlToken::Text:
                if (inText) scan.AppendText(text);
                break;
        }
    }
}

}  // namespace pellora::workbook
