/*
 * Imports text files into the grid in two stages run through an ImportRunner. First each file's
 * lines are read and appended to m_lines; then all lines are split into cells in a separate
 * GridModel, which replaces the target's grid only when placing succeeds. Each Run's follow-up
 * step continues the chain, ReadTextLines, TextLinesRead, ReadTextLines for the next file, Finish,
 * ShowPlaced. Members such as m_result, m_placed, m_filled and m_placedRows carry the work's
 * results to its step. DelimiterSet splits lines at single-byte and multi-byte CP949 delimiter
 * characters.
 */
#include "client/recipients/text_import.h"

#include <algorithm>
#include <utility>

#include "client/recipients/grid_layout.h"
#include "client/recipients/import_texts.h"
#include "platform/cp949.h"
#include "platform/trace.h"

namespace pellora {
namespace {

// The file name part of a path.
std::string FileName(const std::string& path) {
    // Only '/' separates directories here; a path without one is returned whole.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

DelimiterSet::DelimiterSet(std::string_view text) {
    // The literal "Tab" stands for the tab character.
    if (text == "Tab") {
        m_single[static_cast<unsigned char>('\t')] = true;
        m_any = true;
        return;
    }
    // Only the head of at most 3 bytes returned by CutBytes is read. Single-byte characters go
    // into the lookup table and longer ones into m_doubles.
    const std::string_view head = cp949::CutBytes(text, 3);
    for (std::size_t pos = 0; pos < head.size();) {
        const std::size_t length = cp949::CharLength(head, pos);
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
    // A single byte is looked up in the table; a longer character is compared with each stored
    // multi-byte delimiter.
    if (charLength == 1) return m_single[static_cast<unsigned char>(line[pos])] ? 1 : 0;
    const std::string_view character = line.substr(pos, charLength);
    for (const std::string& d : m_doubles) {
        if (d == character) return charLength;
    }
    return 0;
}

int DelimiterSet::Split(std::string_view line, std::string_view* fields, int maxFields) const {
    int count = 0;
    std::size_t start = std::string_view::npos;
    auto field = [&](std::size_t end) {
        // Fields beyond maxFields are counted but not stored, so the result can exceed maxFields;
        // FillLines caps it with std::min.
        if (count < maxFields) fields[count] = line.substr(start, end - start);
        ++count;
        start = std::string_view::npos;
    };
    for (std::size_t pos = 0; pos < line.size();) {
        // A byte below 0x80 is a character of its own.
        const bool ascii = static_cast<unsigned char>(line[pos]) < 0x80;
        // pos always advances by a whole character, so the trail byte of a double-byte character
        // is never tested as a delimiter of its own.
        const std::size_t length = ascii ? 1 : cp949::CharLength(line, pos);
        const bool separator = ascii ? m_single[static_cast<unsigned char>(line[pos])]
                                     : SeparatorAt(line, pos, length) != 0;
        // Leading, trailing and repeated delimiters produce no empty fields: with "," as the
        // delimiter, "a,,b," splits into "a" and "b", a count of 2.
        if (separator) {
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
    // UpdateData(true) copies the controls into form first, so the combo's selection is the
    // current one.
    m_target.UpdateData(true);
    if (m_target.form.m_comboDelimiter.selection < 0) {
        m_target.Box(import_texts::kChooseDelimiter, BoxIcon::Error);
        return false;
    }
    return true;
}

void TextImport::ImportFiles(const std::vector<std::string>& paths, std::string& textFileName) {
    InlineImportRunner runner;
    ImportFiles(paths, textFileName, runner);
}

void TextImport::ImportFiles(std::vector<std::string> paths, std::string& textFileName,
                             ImportRunner& runner) {
    // The runner, the paths and the output name are kept as members because the later steps of the
    // chain read them after this call returns.
    m_runner = &runner;
    m_paths = std::move(paths);
    m_next = 0;
    m_textFileName = &textFileName;
    // Lines from every file collect in m_lines, so it starts empty for each import.
    m_lines.Clear();
    ReadTextLines();
}

void TextImport::ReadTextLines() {
    if (m_next == m_paths.size()) {
        Finish();
        return;
    }
    const std::string& path = m_paths[m_next];
    // An empty path stops the chain with a box: Finish never runs, and the lines read so far are
    // dropped.
    if (path.empty()) {
        // "%s %s %s" of the word, the path and the tail.
        std::string text(import_texts::kPathWord);
        text.append(" ").append(path).append(" ").append(import_texts::kPathMissingTail);
        m_lines.Clear();
        m_target.Box(text, BoxIcon::Error);
        return;
    }
    // before marks where this file's lines begin, so TextLinesRead counts only the lines this file
    // added.
    const std::size_t before = m_lines.LineCount();
    m_runner->Run(
        [this, path](ImportProgress& progress) {
            TextReadOptions options;
            // Each fraction the reader reports is forwarded to the runner's progress, and Report's
            // result is handed back to the reader.
            options.progress = [&progress](double fraction) { return progress.Report(fraction); };
            m_result = CTextLineReader::ReadLines(path, m_lines, options);
        },
        [this, before] { TextLinesRead(before); });
}

void TextImport::TextLinesRead(std::size_t linesBefore) {
    switch (m_result) {
        case TextReadResult::Ok: {
            // Example: 100 lines before and 250 after give a count of 150, which fills the bar,
            // range 150 at 150.
            const int count = static_cast<int>(m_lines.LineCount() - linesBefore);
            m_target.ProgressRange(count);
            m_target.Progress(count);
            break;
        }
        case TextReadResult::CannotOpen:
            trace::Write(trace::kImport, "text file " + FileName(m_paths[m_next]) + " not opened");
            // Reported; the next file follows.
            m_target.Box(import_texts::kNoPath, BoxIcon::Error);
            break;
        case TextReadResult::TooLarge:
            trace::Write(trace::kImport, "text file " + FileName(m_paths[m_next]) +
                                             " refused: larger than the import limit");
            // Nothing of this import reaches the grid, which keeps what it showed.
            m_lines.Clear();
            m_target.Progress(0);
            m_target.Box(import_texts::kFileTooLarge, BoxIcon::Error);
            return;
        // A cancelled read ends the chain without a box, and the lines read so far are dropped.
        case TextReadResult::Cancelled:
            m_lines.Clear();
            return;
    }
    // Only Ok and CannotOpen reach this point, and both move on to the next path.
    ++m_next;
    ReadTextLines();
}

void TextImport::Finish() {
    // The name reported is that of the last path, not the first.
    if (!m_paths.empty()) *m_textFileName = FileName(m_paths.back());
    m_target.ResetGrid();
    m_target.UpdateData(true);
    // The delimiter is copied by value, so the work uses it as it stood here and does not read the
    // form.
    const std::string delimiter = m_target.form.m_strDelimiter;
    m_runner->Run(
        [this, delimiter](ImportProgress&) {
            m_placed = FillLines(m_filled, m_lines, delimiter, m_placedRows);
        },
        [this, delimited = !delimiter.empty()] {
            ShowPlaced(m_placed, delimited, m_placedRows, m_filled);
        });
}

// Fills and shows the lines in the caller, as Finish does, but without a runner and without
// touching m_filled.
bool TextImport::PlaceLines(TextLines& lines, std::string_view delimiterText) {
    GridModel filled;
    int rows = 0;
    const bool placed = FillLines(filled, lines, delimiterText, rows);
    return ShowPlaced(placed, !delimiterText.empty(), rows, filled);
}

bool TextImport::ShowPlaced(bool placed, bool delimited, int rows, GridModel& filled) {
    if (!placed) {
        trace::Write(trace::kImport, rows == 0 ? std::string("text import: no lines")
                                               : "text import: the first line has fewer than "
                                                 "two fields at the chosen delimiter");
        m_target.Box(import_texts::kBadFormat, BoxIcon::Error);
        m_target.Progress(0);
        return false;
    }
    GridLayout::BeginLists(m_target,
                           delimited ? ImportLayout::DelimitedText : ImportLayout::PlainText, rows);
    m_target.UpdateData(false);  // the range "1" to rows was set with the lists
    // The filled model takes the place of the target's grid by swap, and assigning an empty model
    // then frees the old content.
    std::swap(m_target.grid, filled);
    filled = GridModel();
    m_target.ShowGrid();
    m_target.Progress(0);
    return true;
}

bool TextImport::FillLines(GridModel& grid, TextLines& lines, std::string_view delimiterText,
                           int& rows) {
    rows = static_cast<int>(lines.LineCount());
    // With no delimiter, each line becomes one cell after the row number, and an empty line is
    // stored as a single space.
    if (delimiterText.empty()) {
        GridLayout::Shape(grid, ImportLayout::PlainText, rows, 0, GridLayout::RowNumbers::Caller);
        char number[16];
        for (int k = 1; k <= rows; ++k) {
            const std::string_view line = lines.Line(static_cast<std::size_t>(k - 1));
            const std::string_view cells[2] = {GridLayout::RowNumberText(k, number),
                                               line.empty() ? std::string_view(" ") : line};
            grid.SetTexts(k, 0, cells, 2);
        }
        lines.Clear();
        return true;
    }

    const DelimiterSet delimiters(delimiterText);
    std::string_view fields[GridLayout::kMaxFields];
    // The first line decides: fewer than two fields there means nothing is placed, while later
    // lines may have fewer or more. With no lines, rows is 0 and ShowPlaced traces "no lines".
    if (lines.Empty() || delimiters.Split(lines.Line(0), fields, GridLayout::kMaxFields) < 2) {
        lines.Clear();
        return false;
    }
    GridLayout::Shape(grid, ImportLayout::DelimitedText, rows, 0, GridLayout::RowNumbers::Caller);
    int widest = 0;
    // Column 0 (the row number) and the fields after it.
    std::string_view cells[1 + GridLayout::kMaxFields];
    char number[16];
    for (int k = 1; k <= rows; ++k) {
        const std::string_view line = lines.Line(static_cast<std::size_t>(k - 1));
        // A line with more fields than kMaxFields places only the first kMaxFields of them.
        const int placed = std::min(delimiters.Split(line, cells + 1, GridLayout::kMaxFields),
                                    GridLayout::kMaxFields);
        cells[0] = GridLayout::RowNumberText(k, number);
        grid.SetTexts(k, 0, cells, 1 + placed);
        widest = std::max(widest, placed);
    }
    lines.Clear();
    // The columns are cut back to the widest line: if no line had more than 3 fields, the grid has
    // 4 columns, the row number and three fields.
    grid.SetColumnCount(1 + widest);
    return true;
}

void TextImport::ChooseDelimiter() {
    m_target.UpdateData(true);
    MainViewForm& form = m_target.form;
    const std::string chosen = form.m_comboDelimiter.SelectedText();
    // The combo's no-delimiter entry, compared in CP949, is stored as an empty delimiter, which
    // FillLines treats as plain text.
    form.m_strDelimiter =
        chosen == cp949::FromUtf8(import_texts::kNoDelimiter) ? std::string() : chosen;
    m_target.UpdateData(false);
}

}  // namespace pellora
