/*
 * Imports text files into the main view's grid. ImportFiles reads every path into one list of
 * lines through CTextLineReader, then PlaceLines writes them to the grid. With no delimiter, each
 * line goes whole into column 1; otherwise it is split into fields across columns 1 onward.
 * DelimiterSet parses the chosen delimiter text into single-byte separators and multibyte CP949
 * characters, and Split breaks a line at any of them. Each line's text is freed right after it is
 * placed.
 */
#include "client/send/text_import.h"

#include <algorithm>

#include "client/send/grid_layout.h"
#include "client/send/import_texts.h"
#include "platform/cp949.h"

namespace pellora {
namespace {

// The file name part of a path.
std::string FileName(const std::string& path) {
    // Only '/' counts as a separator; a path without one is returned whole.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Frees a placed line's text at once, so the lines shrink while the grid grows.
void Release(CTextLineItem& line) { std::string().swap(line.m_szText); }

}  // namespace

DelimiterSet::DelimiterSet(std::string_view text) {
    // The word "Tab" selects the tab character alone.
    if (text == "Tab") {
        m_single[static_cast<unsigned char>('\t')] = true;
        m_any = true;
        return;
    }
    // Only the head of the text, at most 3 bytes as cut by cp949::CutBytes, is parsed into
    // delimiters.
    const std::string_view head = cp949::CutBytes(text, 3);
    for (std::size_t pos = 0; pos < head.size();) {
        const std::size_t length = cp949::CharLength(head, pos);
        // One-byte characters go into the lookup table; longer ones are kept as strings and
        // compared whole.
        if (length == 1) {
            m_single[static_cast<unsigned char>(head[pos])] = true;
            m_any = true;
        } else {
            m_doubles.emplace_back(head.substr(pos, length));
        }
        pos += length;
    }
}

std::size_t DelimiterSet::SeparatorAt(std::string_view line, std::size_t pos,
                                      std::size_t charLength) const {
    // A one-byte character is looked up in the table, a longer one is compared only with the
    // multibyte delimiters, so a byte inside a double-byte character is never taken for a
    // single-byte separator.
    if (charLength == 1) return m_single[static_cast<unsigned char>(line[pos])] ? 1 : 0;
    const std::string_view character = line.substr(pos, charLength);
    for (const std::string& d : m_doubles) {
        if (d == character) return charLength;
    }
    return 0;
}

// Fields are the runs between separators; leading, trailing or repeated separators make no empty
// field, so with ',' the line "a,,b," gives "a" and "b". The result counts every field, including
// any past maxFields that were not stored, so callers must cap it.
int DelimiterSet::Split(std::string_view line, std::string_view* fields, int maxFields) const {
    int count = 0;
    std::size_t start = std::string_view::npos;
    auto field = [&](std::size_t end) {
        if (count < maxFields) fields[count] = line.substr(start, end - start);
        ++count;
        start = std::string_view::npos;
    };
    for (std::size_t pos = 0; pos < line.size();) {
        const std::size_t length = cp949::CharLength(line, pos);
        if (SeparatorAt(line, pos, length) != 0) {
            if (start != std::string_view::npos) field(pos);
        } else if (start == std::string_view::npos) {
            start = pos;
        }
        pos += length;
    }
    if (start != std::string_view::npos) field(line.size());
    return count;
}

bool TextImport::CheckDelimiterChosen() {
    m_target.UpdateData(true);
    // A negative selection means no entry is chosen.
    if (m_target.form.m_comboDelimiter.selection < 0) {
        m_target.Box(import_texts::kChooseDelimiter, BoxIcon::Error);
        return false;
    }
    return true;
}

void TextImport::ImportFiles(const std::vector<std::string>& paths, std::string& textFileName) {
    std::vector<CTextLineItem> lines;
    for (const std::string& path : paths) {
        // An empty path ends the whole import after the message, before the grid is touched, and
        // the lines read so far are dropped.
        if (path.empty()) {
            // "%s %s %s" of the word, the path and the tail.
            std::string text(import_texts::kPathWord);
            text.append(" ").append(path).append(" ").append(import_texts::kPathMissingTail);
            m_target.Box(text, BoxIcon::Error);
            return;
        }
        ReadTextLines(path, lines);  // a file that cannot be read was reported; the next follows
    }
    // The shown name is the last path's, even when that file could not be read.
    if (!paths.empty()) textFileName = FileName(paths.back());
    m_target.ResetGrid();
    // Loads the form's current delimiter before placing.
    m_target.UpdateData(true);
    PlaceLines(lines, m_target.form.m_strDelimiter);
    m_target.Progress(0);
}

bool TextImport::ReadTextLines(const std::string& path, std::vector<CTextLineItem>& lines) {
    const std::size_t before = lines.size();
    if (CTextLineReader::ReadLines(path, lines) != TextReadResult::Ok) {
        // Drops whatever a failed read appended, so only whole files enter the list.
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
        m_target.Box(import_texts::kNoPath, BoxIcon::Error);
        return false;
    }
    const int count = static_cast<int>(lines.size() - before);
    // The progress bar shows this file's line count as complete.
    m_target.ProgressRange(count);
    m_target.Progress(count);
    return true;
}

bool TextImport::PlaceLines(std::vector<CTextLineItem>& lines, std::string_view delimiterText) {
    GridModel& grid = m_target.grid;
    const int rows = static_cast<int>(lines.size());
    // An empty delimiter means plain text, with every line whole in column 1.
    if (delimiterText.empty()) {
        GridLayout::Begin(m_target, ImportLayout::PlainText, rows);
        for (int k = 1; k <= rows; ++k) {
            CTextLineItem& line = lines[static_cast<std::size_t>(k - 1)];
            // An empty line is written as a single blank.
            grid.SetText(k, 1, line.m_szText.empty() ? std::string_view(" ") : line.m_szText);
            Release(line);
        }
        lines.clear();
        m_target.UpdateData(false);
        m_target.ShowGrid();
        return true;
    }

    const DelimiterSet delimiters(delimiterText);
    std::string_view fields[GridLayout::kMaxFields];
    if (lines.empty() ||
        delimiters.Split(lines.front().m_szText, fields, GridLayout::kMaxFields) < 2) {
        m_target.Box(import_texts::kBadFormat, BoxIcon::Error);
        lines.clear();
        m_target.Progress(0);
        return false;
    }
    GridLayout::Begin(m_target, ImportLayout::DelimitedText, rows);
    int widest = 0;
    for (int k = 1; k <= rows; ++k) {
        CTextLineItem& line = lines[static_cast<std::size_t>(k - 1)];
        // The cap is needed because Split also counts fields it could not store.
        const int placed = std::min(delimiters.Split(line.m_szText, fields, GridLayout::kMaxFields),
                                    GridLayout::kMaxFields);
        for (int f = 0; f < placed; ++f) grid.SetText(k, f + 1, fields[f]);
        widest = std::max(widest, placed);
        Release(line);
    }
    lines.clear();
    m_target.UpdateData(false);  // the range "1" to rows was set with the layout
    // The grid keeps only as many columns as the widest line needs, plus column 0.
    grid.SetColumnCount(1 + widest);
    m_target.ShowGrid();
    return true;
}

void TextImport::ChooseDelimiter() {
    m_target.UpdateData(true);
    MainViewForm& form = m_target.form;
    const std::string chosen = form.m_comboDelimiter.SelectedText();
    // The "no delimiter" entry maps to an empty delimiter, which PlaceLines treats as plain text.
    form.m_strDelimiter =
        chosen == cp949::FromUtf8(import_texts::kNoDelimiter) ? std::string() : chosen;
    m_target.UpdateData(false);
}

}  // namespace pellora
