#pragma once
// Recipients from text files: the lines of one or more files, whole or split at a delimiter.

#include <string>
#include <string_view>
#include <vector>

#include "client/recipients/import_runner.h"
#include "client/recipients/import_target.h"
#include "client/recipients/text_line_reader.h"
#include "client/recipients/text_lines.h"

namespace pellora {

/// The characters that separate fields: single bytes and double-byte CP949 characters.
class DelimiterSet {
  public:
    /// The set of a delimiter text: a tab for "Tab", else the whole characters within its first
    /// three bytes.
    explicit DelimiterSet(std::string_view text);

    /// True when the set holds no character.
    bool Empty() const { return m_doubles.empty() && !m_any; }

    /// Splits line at every run of the set's characters, leading and trailing ones ignored;
    /// the first maxFields fields go to fields (which must hold that many). Returns the number
    /// of fields of the whole line.
    int Split(std::string_view line, std::string_view* fields, int maxFields) const;

  private:
    bool m_single[256] = {};
    bool m_any = false;
    std::vector<std::string> m_doubles;

    // Length of the separator character at line[pos], or 0 when it is none.
    std::size_t SeparatorAt(std::string_view line, std::size_t pos, std::size_t charLength) const;
};

/// The text-file import of the main view (텍스트화일) and the delimiter choice.
class TextImport {
  public:
    explicit TextImport(ImportTarget& target) : m_target(target) {}

    /// First steps of 텍스트화일, before the file dialog: reads the controls and checks that a
    /// delimiter is chosen; false (after its box) when none is.
    bool CheckDelimiterChosen();

    /// The rest of 텍스트화일 with the files the dialog returned, in its order: reads them all,
    /// then fills the grid by the form's delimiter text. textFileName becomes the last file's
    /// name. Runs to its end before it returns.
    void ImportFiles(const std::vector<std::string>& paths, std::string& textFileName);

    /// The same, reading each file through runner (ReadTextLines): the import goes on when the
    /// runner runs its next step. The import and textFileName must outlive the runner's steps.
    void ImportFiles(std::vector<std::string> paths, std::string& textFileName,
                     ImportRunner& runner);

    /// Fills the grid with lines by the delimiter text (empty: whole lines); false after the
    /// format box when a delimiter is used and the first line has fewer than two fields. The
    /// lines are used up.
    bool PlaceLines(TextLines& lines, std::string_view delimiterText);

    /// The delimiter list's new choice: m_strDelimiter becomes its text, or empty for
    /// "구분자없음"; the members go to the controls.
    void ChooseDelimiter();

  private:
    // Reads the next chosen file, or fills the grid when every file was read.
    void ReadTextLines();
    // After a file was read: its box or its lines on the bar; then the next file.
    void TextLinesRead(std::size_t linesBefore);
    // Fills the grid with the lines of every file (the filling through the runner).
    void Finish();
    // Fills grid with lines by the delimiter text, touching nothing else; false, with grid
    // left alone, when a delimiter is used and the first line has fewer than two fields. The
    // lines are used up; rows becomes their count.
    static bool FillLines(GridModel& grid, TextLines& lines, std::string_view delimiterText,
                          int& rows);
    // Shows the grid filled by FillLines (placed), or the format box.
    bool ShowPlaced(bool placed, bool delimited, int rows, GridModel& filled);

    ImportTarget& m_target;
    ImportRunner* m_runner = nullptr;
    std::vector<std::string> m_paths;
    std::size_t m_next = 0;
    std::string* m_textFileName = nullptr;
    TextLines m_lines;
    TextReadResult m_result = TextReadResult::Ok;
    GridModel m_filled;  // the grid's next content, filled by the runner's work
    bool m_placed = false;
    int m_placedRows = 0;
};

}  // namespace pellora
