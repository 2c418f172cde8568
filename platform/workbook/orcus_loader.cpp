/*
 * Loads an xlsx or ods package into a WorkbookModel through the orcus import interfaces.
 * LoadZipWorkbook checks the zip, detects the format and runs the orcus filter with a Factory,
 * which supplies settings, shared strings, styles and one Sheet per table. Sheets collect cells in
 * deques and charge a shared CellBudget that throws CellLimitReached past model.maxCells; formula
 * results reach their sheet through FormulaResult and ArrayFormulaResult. After the filter, a
 * further pass adds inline strings (xlsx) or booleans and formula texts (ods), then Complete marks
 * date formats, applies formats that came before their cells and moves the cells into the model.
 * Texts are stored after cp949::FromUtf8.
 */
#include "platform/workbook/orcus_loader.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <orcus/exception.hpp>
#include <orcus/format_detection.hpp>
#include <orcus/orcus_ods.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/zip_archive.hpp>
#include <unordered_map>

#include "platform/cp949.h"
#include "platform/trace.h"
#include "platform/workbook/inline_pass.h"
#include "platform/workbook/ods_booleans.h"
#include "platform/workbook/zip_check.h"

namespace pellora::workbook {

namespace {

namespace ss = orcus::spreadsheet;
namespace iface = orcus::spreadsheet::iface;

// Thrown from inside the import when the workbook holds more than kMaxCells cells.
struct CellLimitReached {};

// Formats of cells whose value arrives later (formula results), kept while bounded.
struct PendingFormat {
    // A format that set_format received before its cell existed, kept for ApplyPendingFormats.
    std::int32_t row;
    std::int32_t col;
    std::uint32_t xf;
};

// Counts cells across the workbook and stops the import past the limit.
class CellBudget {
  public:
    // Shared by all sheets of a workbook, so the limit applies to the total.
    explicit CellBudget(long limit) : m_limit(limit) {}

    // With a limit of 2, the third call throws.
    void Take() {
        if (++m_count > m_limit) throw CellLimitReached{};
    }

  private:
    long m_limit;
    long m_count = 0;
};

// Parses "B3", "$B$3" or "Sheet!B3" into a 0-based address.
bool ParseAddress(std::string_view text, ss::src_address_t& address) {
    if (const std::size_t bang = text.rfind('!'); bang != std::string_view::npos) {
        text = text.substr(bang + 1);
    }
    std::size_t i = 0;
    if (i < text.size() && text[i] == '$') ++i;
    long col = 0;
    const std::size_t colStart = i;
    while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z') {
        col = col * 26 + (text[i] - 'A' + 1);
        // These caps keep long letter or digit runs from overflowing.
        if (col > 1'000'000) return false;
        ++i;
    }
    if (i == colStart) return false;
    if (i < text.size() && text[i] == '$') ++i;
    long row = 0;
    const std::size_t rowStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        row = row * 10 + (text[i] - '0');
        if (row > 100'000'000) return false;
        ++i;
    }
    if (i == rowStart || i != text.size() || row < 1) return false;
    address.sheet = 0;
    address.row = static_cast<ss::row_t>(row - 1);
    address.column = static_cast<ss::col_t>(col - 1);
    return true;
}

class A1Resolver : public iface::import_reference_resolver {
  public:
    // Turns a failed parse into an exception, ending the import.
    ss::src_address_t resolve_address(std::string_view address) override {
        ss::src_address_t a{};
        if (!ParseAddress(address, a)) throw orcus::invalid_arg_error("bad cell address");
        return a;
    }

    // Splits at the first colon; a single address gives a one-cell range.
    ss::src_range_t resolve_range(std::string_view range) override {
        ss::src_range_t r{};
        const std::size_t colon = range.find(':');
        if (colon == std::string_view::npos) {
            r.first = resolve_address(range);
            r.last = r.first;
            return r;
        }
        r.first = resolve_address(range.substr(0, colon));
        r.last = resolve_address(range.substr(colon + 1));
        return r;
    }
};

class GlobalSettings : public iface::import_global_settings {
  public:
    explicit GlobalSettings(WorkbookModel& model) : m_model(model) {}

    // Every origin other than 1904-01-01 leaves the 1900 system.
    void set_origin_date(int year, int month, int day) override {
        m_model.date1904 = year == 1904 && month == 1 && day == 1;
    }
    // The grammar is kept only so that it can be read back.
    void set_default_formula_grammar(ss::formula_grammar_t grammar) override {
        m_grammar = grammar;
    }
    ss::formula_grammar_t get_default_formula_grammar() const override { return m_grammar; }
    void set_character_set(orcus::character_set_t) override {}

  private:
    WorkbookModel& m_model;
    ss::formula_grammar_t m_grammar = ss::formula_grammar_t::xlsx;
};

class SharedStrings : public iface::import_shared_strings {
  public:
    explicit SharedStrings(WorkbookModel& model) : m_model(model) {}

    // Each call adds a new entry, converted from UTF-8; its index is its position in sharedTexts.
    // add does no de-duplication.
    size_t append(std::string_view s) override {
        m_model.sharedTexts.push_back(cp949::FromUtf8(s));
        return m_model.sharedTexts.size() - 1;
    }
    size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                ss::color_elem_t) override {}
    // Rich-text runs are joined with their formatting dropped, and committed as one shared text.
    void append_segment(std::string_view s) override { m_segments.append(s); }
    size_t commit_segments() override {
        const size_t index = append(m_segments);
        m_segments.clear();
        return index;
    }

  private:
    WorkbookModel& m_model;
    std::string m_segments;
};

// Keeps only what tells a date: the number format of each cell format.
class Styles : public iface::import_styles {
  public:
    // Marks the cell formats whose number format shows dates.
    void Apply(WorkbookModel& model) const {
        // Cell format i is a date format when IsDateFormat accepts its number format id and code.
        // Ids without a code (built-in ones) pass an empty code.
        model.dateFormats.assign(m_cellXfFormats.size(), false);
        for (std::size_t i = 0; i < m_cellXfFormats.size(); ++i) {
            const std::size_t id = m_cellXfFormats[i];
            const auto code = m_codes.find(id);
            model.dateFormats[i] =
                IsDateFormat(static_cast<unsigned>(id), code == m_codes.end() ? "" : code->second);
        }
    }

    void set_font_count(size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(ss::underline_t) override {}
    void set_font_underline_width(ss::underline_width_t) override {}
    void set_font_underline_mode(ss::underline_mode_t) override {}
    void set_font_underline_type(ss::underline_type_t) override {}
    void set_font_underline_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                  ss::color_elem_t) override {}
    void set_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                        ss::color_elem_t) override {}
    void set_strikethrough_style(ss::strikethrough_style_t) override {}
    void set_strikethrough_type(ss::strikethrough_type_t) override {}
    void set_strikethrough_width(ss::strikethrough_width_t) override {}
    void set_strikethrough_text(ss::strikethrough_text_t) override {}
    size_t commit_font() override { return 0; }
    void set_fill_count(size_t) override {}
    void set_fill_pattern_type(ss::fill_pattern_t) override {}
    void set_fill_fg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                           ss::color_elem_t) override {}
    void set_fill_bg_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                           ss::color_elem_t) override {}
    size_t commit_fill() override { return 0; }
    void set_border_count(size_t) override {}
    void set_border_style(ss::border_direction_t, ss::border_style_t) override {}
    void set_border_color(ss::border_direction_t, ss::color_elem_t, ss::color_elem_t,
                          ss::color_elem_t, ss::color_elem_t) override {}
    void set_border_width(ss::border_direction_t, double, orcus::length_unit_t) override {}
    size_t commit_border() override { return 0; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    size_t commit_cell_protection() override { return 0; }

    void set_number_format_count(size_t) override {}
    void set_number_format_identifier(size_t id) override { m_formatId = id; }
    void set_number_format_code(std::string_view s) override { m_formatCode = s; }
    // Codes are kept by format id, and the fields are reset for the next format. The returned
    // value is the map's size minus one.
    size_t commit_number_format() override {
        if (m_codes.size() < kMaxEntries) m_codes[m_formatId] = m_formatCode;
        m_formatId = 0;
        m_formatCode.clear();
        return m_codes.size() - 1;
    }

    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    void set_xf_number_format(size_t index) override { m_xfFormat = index; }
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(ss::hor_alignment_t) override {}
    void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
    // Cell formats are numbered by their order of commit, which matches the index dateFormats is
    // built on while under kMaxEntries.
    size_t commit_cell_xf() override {
        if (m_cellXfFormats.size() < kMaxEntries) m_cellXfFormats.push_back(m_xfFormat);
        m_xfFormat = 0;
        return m_cellXfFormats.size() - 1;
    }
    // Style and differential formats are not kept; resetting stops their number format from
    // carrying into the next cell format.
    size_t commit_cell_style_xf() override { return Reset(); }
    size_t commit_dxf() override { return Reset(); }

    void set_cell_style_count(size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(size_t) override {}
    void set_cell_style_builtin(size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    size_t commit_cell_style() override { return 0; }

  private:
    static constexpr std::size_t kMaxEntries = 1'000'000;

    size_t Reset() {
        m_xfFormat = 0;
        return 0;
    }

    std::unordered_map<std::size_t, std::string> m_codes;
    std::vector<std::size_t> m_cellXfFormats;
    std::size_t m_formatId = 0;
    std::string m_formatCode;
    std::size_t m_xfFormat = 0;
};

class Sheet;

// Collects a formula cell's cached result.
class FormulaResult : public iface::import_formula {
  public:
    explicit FormulaResult(Sheet& sheet) : m_sheet(sheet) {}

    // Each formula starts blank, so one with no result still adds a blank cell on commit.
    void set_position(ss::row_t row, ss::col_t col) override {
        m_row = row;
        m_col = col;
        m_kind = CellKind::Blank;
        m_number = 0;
        m_text.clear();
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override {
        m_kind = CellKind::Text;
        m_text = value;
    }
    void set_result_value(double value) override {
        m_kind = CellKind::Number;
        m_number = value;
    }
    void set_result_bool(bool value) override {
        m_kind = CellKind::Bool;
        m_number = value ? 1 : 0;
    }
    void set_result_empty() override { m_kind = CellKind::Blank; }
    void commit() override;

  private:
    Sheet& m_sheet;
    ss::row_t m_row = 0;
    ss::col_t m_col = 0;
    CellKind m_kind = CellKind::Blank;
    double m_number = 0;
    std::string m_text;
};

// Collects the cached results of an array formula.
class ArrayFormulaResult : public iface::import_array_formula {
  public:
    explicit ArrayFormulaResult(Sheet& sheet) : m_sheet(sheet) {}

    void set_range(const ss::range_t&) override {}
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_result_string(ss::row_t row, ss::col_t col, std::string_view value) override;
    void set_result_value(ss::row_t row, ss::col_t col, double value) override;
    void set_result_bool(ss::row_t row, ss::col_t col, bool value) override;
    void set_result_empty(ss::row_t row, ss::col_t col) override;
    void commit() override {}

  private:
    Sheet& m_sheet;
};

// Collects the cells of one sheet and hands them to the model's sheet at m_index.
class Sheet : public iface::import_sheet {
  public:
    Sheet(WorkbookModel& model, std::size_t index, CellBudget& budget)
        : m_model(model), m_index(index), m_budget(budget), m_formula(*this), m_array(*this) {}

    iface::import_formula* get_formula() override { return &m_formula; }
    iface::import_array_formula* get_array_formula() override { return &m_array; }

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
        AddText(row, col, s);
    }
    // The shared string index is stored as the text index, marked SharedText.
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override {
        Add(row, col, CellKind::SharedText, 0, static_cast<std::uint32_t>(sindex));
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override {
        Add(row, col, CellKind::Number, value, 0);
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override {
        Add(row, col, CellKind::Bool, value ? 1 : 0, 0);
    }
    // Dates and times are kept as text from DateTimeText.
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour,
                       int minute, double second) override {
        AddText(row, col, DateTimeText(year, month, day, hour, minute, second));
    }
    // A format for the last added cell is set on it directly. Otherwise a non-zero format is kept
    // for later, up to maxCells entries.
    void set_format(ss::row_t row, ss::col_t col, size_t xf) override {
        std::deque<RawCell>& cells = Cells();
        if (!cells.empty() && cells.back().row == row && cells.back().col == col) {
            cells.back().xf = static_cast<std::uint32_t>(xf);
        } else if (xf != 0 && m_pending.size() < static_cast<std::size_t>(m_model.maxCells)) {
            m_pending.push_back({row, col, static_cast<std::uint32_t>(xf)});
        }
    }
    // Range formats are ignored.
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
    // Copies the most recent cell at the source into the count rows below it, each charged to the
    // budget; without a source, nothing is added.
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t count) override {
        const std::deque<RawCell>& cells = Cells();
        const auto source = std::find_if(cells.rbegin(), cells.rend(), [&](const RawCell& c) {
            return c.row == row && c.col == col;
        });
        if (source == cells.rend()) return;
        const RawCell copy = *source;
        for (ss::row_t i = 1; i <= count; ++i) {
            m_budget.Take();
            RawCell c = copy;
            c.row = row + i;
            Cells().push_back(c);
        }
    }
    // Fixed at 1048576 rows by 16384 columns.
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

    // Adds a cell holding a text given in UTF-8.
    void AddText(ss::row_t row, ss::col_t col, std::string_view utf8) {
        m_model.texts.push_back(cp949::FromUtf8(utf8));
        Add(row, col, CellKind::Text, 0, static_cast<std::uint32_t>(m_model.texts.size() - 1));
    }

    // Cells at negative positions are dropped, and a column past kMaxRawColumn ends the import as
    // too many cells. The budget is charged before the cell is stored.
    void Add(ss::row_t row, ss::col_t col, CellKind kind, double number, std::uint32_t text) {
        if (row < 0 || col < 0) return;
        if (col > kMaxRawColumn) throw CellLimitReached{};
        m_budget.Take();
        RawCell cell{};
        cell.row = row;
        cell.col = col;
        cell.kind = kind;
        cell.text = text;
        cell.number = number;
        Cells().push_back(cell);
    }

    // True when the sheet has collected a cell.
    bool HasCells() const { return !m_cells.empty(); }

    // Hands the collected cells over to the model's sheet, releasing them block by block as
    // they are copied, so that they are held about once.
    void Store() {
        // The target is reserved once, and the deque's blocks are freed as they are emptied.
        std::vector<RawCell>& target = m_model.sheets[m_index].cells;
        target.reserve(target.size() + m_cells.size());
        while (!m_cells.empty()) {
            target.push_back(m_cells.front());
            m_cells.pop_front();
        }
        // Swapping with an empty deque releases what the deque still holds.
        std::deque<RawCell>().swap(m_cells);
    }

    // Gives the formats seen before their cells' values to the cells still without one.
    void ApplyPendingFormats() {
        if (m_pending.empty()) return;
        auto byPosition = [](const PendingFormat& a, const PendingFormat& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        };
        // The stable sort keeps arrival order among formats for the same position, so
        // upper_bound's predecessor is the last one given. Example: (2,3,5) then (2,3,7) gives
        // cell (2,3) format 7.
        std::stable_sort(m_pending.begin(), m_pending.end(), byPosition);
        for (RawCell& c : Cells()) {
            // Cells that already have a format keep it.
            if (c.xf != 0) continue;
            const PendingFormat key{c.row, c.col, 0};
            auto it = std::upper_bound(m_pending.begin(), m_pending.end(), key, byPosition);
            if (it != m_pending.begin() && (it - 1)->row == c.row && (it - 1)->col == c.col) {
                c.xf = (it - 1)->xf;
            }
        }
        // Pending formats are freed once applied.
        m_pending.clear();
        m_pending.shrink_to_fit();
    }

  private:
    // The cells grow in blocks while they are read: a growing vector would hold its old and
    // new buffers together.
    std::deque<RawCell>& Cells() { return m_cells; }

    WorkbookModel& m_model;
    std::size_t m_index;
    CellBudget& m_budget;
    FormulaResult m_formula;
    ArrayFormulaResult m_array;
    std::vector<PendingFormat> m_pending;
    std::deque<RawCell> m_cells;
};

// Text results go through AddText for conversion; every other kind, blank included, is added as it
// is.
void FormulaResult::commit() {
    if (m_kind == CellKind::Text) {
        m_sheet.AddText(m_row, m_col, m_text);
    } else {
        m_sheet.Add(m_row, m_col, m_kind, m_number, 0);
    }
}

// Array results are added cell by cell as they arrive, so commit has nothing left to do.
void ArrayFormulaResult::set_result_string(ss::row_t row, ss::col_t col, std::string_view value) {
    m_sheet.AddText(row, col, value);
}
void ArrayFormulaResult::set_result_value(ss::row_t row, ss::col_t col, double value) {
    m_sheet.Add(row, col, CellKind::Number, value, 0);
}
void ArrayFormulaResult::set_result_bool(ss::row_t row, ss::col_t col, bool value) {
    m_sheet.Add(row, col, CellKind::Bool, value ? 1 : 0, 0);
}
void ArrayFormulaResult::set_result_empty(ss::row_t row, ss::col_t col) {
    m_sheet.Add(row, col, CellKind::Blank, 0, 0);
}

class Factory : public iface::import_factory {
  public:
    explicit Factory(WorkbookModel& model)
        : m_model(model), m_settings(model), m_strings(model), m_budget(model.maxCells) {}

    iface::import_global_settings* get_global_settings() override { return &m_settings; }
    iface::import_shared_strings* get_shared_strings() override { return &m_strings; }
    iface::import_styles* get_styles() override { return &m_styles; }
    iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override {
        return &m_resolver;
    }

    // Only the next index in order is accepted; any other gets nullptr. The model's sheet, the
    // name list and the Sheet grow together, so one index serves all three. m_names keeps the
    // UTF-8 name for get_sheet and the inline pass.
    iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override {
        if (index != static_cast<ss::sheet_t>(m_sheets.size())) return nullptr;
        m_model.sheets.push_back({cp949::FromUtf8(name), {}});
        m_names.emplace_back(name);
        m_sheets.push_back(std::make_unique<Sheet>(m_model, m_sheets.size(), m_budget));
        return m_sheets.back().get();
    }
    // Matches the UTF-8 name exactly, searching in order.
    iface::import_sheet* get_sheet(std::string_view name) override {
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            if (m_names[i] == name) return m_sheets[i].get();
        }
        return nullptr;
    }
    iface::import_sheet* get_sheet(ss::sheet_t index) override {
        if (index < 0 || static_cast<std::size_t>(index) >= m_sheets.size()) return nullptr;
        return m_sheets[index].get();
    }
    void finalize() override {}

    // Adds the inline-string cells that the library's import leaves out.
    bool AddInlineStrings(std::string_view bytes) {
        // Tells the pass which sheets already hold cells. Its second callback marks a sheet
        // unreadable.
        std::vector<bool> hasCells;
        for (const auto& sheet : m_sheets) hasCells.push_back(sheet->HasCells());
        return ReadPackageInlineStrings(
            bytes, m_names, hasCells,
            [this](std::size_t sheet, std::int32_t row, std::int32_t col, std::string text) {
                m_sheets[sheet]->AddText(row, col, text);
            },
            [this](std::size_t sheet) { m_model.sheets[sheet].unreadable = true; });
    }

    // Adds the boolean cells and formula texts that the library's ods import leaves out.
    bool AddOdsBooleans(std::string_view bytes) {
        return ReadOdsBooleans(bytes, [this](std::size_t sheet, std::int32_t row, std::int32_t col,
                                             bool value, const std::string* text) {
            // Sheets the import never appended are skipped; a null text means a boolean cell.
            if (sheet >= m_sheets.size()) return;
            if (text != nullptr) {
                m_sheets[sheet]->AddText(row, col, *text);
            } else {
                m_sheets[sheet]->set_bool(row, col, value);
            }
        });
    }

    // Resolves what can only be resolved once everything is read.
    void Complete() {
        // Pending formats must be applied before Store, which empties each sheet's deque.
        m_styles.Apply(m_model);
        for (auto& sheet : m_sheets) {
            sheet->ApplyPendingFormats();
            sheet->Store();
        }
    }

  private:
    WorkbookModel& m_model;
    GlobalSettings m_settings;
    SharedStrings m_strings;
    Styles m_styles;
    A1Resolver m_resolver;
    CellBudget m_budget;
    std::vector<std::string> m_names;
    std::vector<std::unique_ptr<Sheet>> m_sheets;
};

}  // namespace

OpenError LoadZipWorkbook(std::string_view bytes, WorkbookModel& model) {
    if (!ZipLooksSound(bytes)) return OpenError::Corrupt;
    // orcus::detect takes the bytes as unsigned char.
    const auto* blob = reinterpret_cast<const unsigned char*>(bytes.data());
    try {
        const orcus::format_t format = orcus::detect(blob, bytes.size());
        Factory factory(model);
        if (format == orcus::format_t::xlsx) {
            {
                // The filter is scoped so it is destroyed before the further pass reads the
                // package again.
                orcus::orcus_xlsx filter(&factory);
                filter.read_stream(bytes);
            }
            if (!factory.AddInlineStrings(bytes)) return OpenError::Corrupt;
        } else if (format == orcus::format_t::ods) {
            {
                orcus::orcus_ods filter(&factory);
                filter.read_stream(bytes);
            }
            if (!factory.AddOdsBooleans(bytes)) return OpenError::Corrupt;
        } else {
            return OpenError::NotWorkbook;
        }
        // Runs only when the format pass succeeded; on any failure the model may hold partly
        // imported data.
        factory.Complete();
    } catch (const CellLimitReached&) {
        return OpenError::TooManyCells;
    } catch (const std::bad_alloc&) {
        return OpenError::TooManyCells;
    } catch (const std::exception& e) {
        trace::Write(trace::kImport, std::string("workbook contents refused: ") + e.what());
        return OpenError::Corrupt;
    } catch (...) {
        return OpenError::Corrupt;
    }
    // A package that yields no sheet counts as corrupt.
    if (model.sheets.empty()) return OpenError::Corrupt;
    return OpenError::None;
}

}  // namespace pellora::workbook
