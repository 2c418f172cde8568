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
    std::int32_t row;
    std::int32_t col;
    std::uint32_t xf;
};

// Counts cells across the workbook and stops the import past the limit.
class CellBudget {
  public:
    explicit CellBudget(long limit) : limit_(limit) {}

    void Take() {
        if (++count_ > limit_) throw CellLimitReached{};
    }

  private:
    long limit_;
    long count_ = 0;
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
    ss::src_address_t resolve_address(std::string_view address) override {
        ss::src_address_t a{};
        if (!ParseAddress(address, a)) throw orcus::invalid_arg_error("bad cell address");
        return a;
    }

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
    explicit GlobalSettings(WorkbookModel& model) : model_(model) {}

    void set_origin_date(int year, int month, int day) override {
        model_.date1904 = year == 1904 && month == 1 && day == 1;
    }
    void set_default_formula_grammar(ss::formula_grammar_t grammar) override { grammar_ = grammar; }
    ss::formula_grammar_t get_default_formula_grammar() const override { return grammar_; }
    void set_character_set(orcus::character_set_t) override {}

  private:
    WorkbookModel& model_;
    ss::formula_grammar_t grammar_ = ss::formula_grammar_t::xlsx;
};

class SharedStrings : public iface::import_shared_strings {
  public:
    explicit SharedStrings(WorkbookModel& model) : model_(model) {}

    size_t append(std::string_view s) override {
        model_.sharedTexts.push_back(cp949::FromUtf8(s));
        return model_.sharedTexts.size() - 1;
    }
    size_t add(std::string_view s) override { return append(s); }
    void set_segment_font(size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(ss::color_elem_t, ss::color_elem_t, ss::color_elem_t,
                                ss::color_elem_t) override {}
    void append_segment(std::string_view s) override { segments_.append(s); }
    size_t commit_segments() override {
        const size_t index = append(segments_);
        segments_.clear();
        return index;
    }

  private:
    WorkbookModel& model_;
    std::string segments_;
};

// Keeps only what tells a date: the number format of each cell format.
class Styles : public iface::import_styles {
  public:
    // Marks the cell formats whose number format shows dates.
    void Apply(WorkbookModel& model) const {
        model.dateFormats.assign(cellXfFormats_.size(), false);
        for (std::size_t i = 0; i < cellXfFormats_.size(); ++i) {
            const std::size_t id = cellXfFormats_[i];
            const auto code = codes_.find(id);
            model.dateFormats[i] =
                IsDateFormat(static_cast<unsigned>(id), code == codes_.end() ? "" : code->second);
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
    void set_number_format_identifier(size_t id) override { formatId_ = id; }
    void set_number_format_code(std::string_view s) override { formatCode_ = s; }
    size_t commit_number_format() override {
        if (codes_.size() < kMaxEntries) codes_[formatId_] = formatCode_;
        formatId_ = 0;
        formatCode_.clear();
        return codes_.size() - 1;
    }

    void set_cell_xf_count(size_t) override {}
    void set_cell_style_xf_count(size_t) override {}
    void set_dxf_count(size_t) override {}
    void set_xf_font(size_t) override {}
    void set_xf_fill(size_t) override {}
    void set_xf_border(size_t) override {}
    void set_xf_protection(size_t) override {}
    void set_xf_number_format(size_t index) override { xfFormat_ = index; }
    void set_xf_style_xf(size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(ss::hor_alignment_t) override {}
    void set_xf_vertical_alignment(ss::ver_alignment_t) override {}
    size_t commit_cell_xf() override {
        if (cellXfFormats_.size() < kMaxEntries) cellXfFormats_.push_back(xfFormat_);
        xfFormat_ = 0;
        return cellXfFormats_.size() - 1;
    }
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
        xfFormat_ = 0;
        return 0;
    }

    std::unordered_map<std::size_t, std::string> codes_;
    std::vector<std::size_t> cellXfFormats_;
    std::size_t formatId_ = 0;
    std::string formatCode_;
    std::size_t xfFormat_ = 0;
};

class Sheet;

// Collects a formula cell's cached result.
class FormulaResult : public iface::import_formula {
  public:
    explicit FormulaResult(Sheet& sheet) : sheet_(sheet) {}

    void set_position(ss::row_t row, ss::col_t col) override {
        row_ = row;
        col_ = col;
        kind_ = CellKind::Blank;
        number_ = 0;
        text_.clear();
    }
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(size_t) override {}
    void set_result_string(std::string_view value) override {
        kind_ = CellKind::Text;
        text_ = value;
    }
    void set_result_value(double value) override {
        kind_ = CellKind::Number;
        number_ = value;
    }
    void set_result_bool(bool value) override {
        kind_ = CellKind::Bool;
        number_ = value ? 1 : 0;
    }
    void set_result_empty() override { kind_ = CellKind::Blank; }
    void commit() override;

  private:
    Sheet& sheet_;
    ss::row_t row_ = 0;
    ss::col_t col_ = 0;
    CellKind kind_ = CellKind::Blank;
    double number_ = 0;
    std::string text_;
};

// Collects the cached results of an array formula.
class ArrayFormulaResult : public iface::import_array_formula {
  public:
    explicit ArrayFormulaResult(Sheet& sheet) : sheet_(sheet) {}

    void set_range(const ss::range_t&) override {}
    void set_formula(ss::formula_grammar_t, std::string_view) override {}
    void set_result_string(ss::row_t row, ss::col_t col, std::string_view value) override;
    void set_result_value(ss::row_t row, ss::col_t col, double value) override;
    void set_result_bool(ss::row_t row, ss::col_t col, bool value) override;
    void set_result_empty(ss::row_t row, ss::col_t col) override;
    void commit() override {}

  private:
    Sheet& sheet_;
};

class Sheet : public iface::import_sheet {
  public:
    Sheet(WorkbookModel& model, std::size_t index, CellBudget& budget)
        : model_(model), index_(index), budget_(budget), formula_(*this), array_(*this) {}

    iface::import_formula* get_formula() override { return &formula_; }
    iface::import_array_formula* get_array_formula() override { return &array_; }

    void set_auto(ss::row_t row, ss::col_t col, std::string_view s) override {
        AddText(row, col, s);
    }
    void set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) override {
        Add(row, col, CellKind::SharedText, 0, static_cast<std::uint32_t>(sindex));
    }
    void set_value(ss::row_t row, ss::col_t col, double value) override {
        Add(row, col, CellKind::Number, value, 0);
    }
    void set_bool(ss::row_t row, ss::col_t col, bool value) override {
        Add(row, col, CellKind::Bool, value ? 1 : 0, 0);
    }
    void set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour,
                       int minute, double second) override {
        AddText(row, col, DateTimeText(year, month, day, hour, minute, second));
    }
    void set_format(ss::row_t row, ss::col_t col, size_t xf) override {
        std::deque<RawCell>& cells = Cells();
        if (!cells.empty() && cells.back().row == row && cells.back().col == col) {
            cells.back().xf = static_cast<std::uint32_t>(xf);
        } else if (xf != 0 && pending_.size() < static_cast<std::size_t>(model_.maxCells)) {
            pending_.push_back({row, col, static_cast<std::uint32_t>(xf)});
        }
    }
    void set_format(ss::row_t, ss::col_t, ss::row_t, ss::col_t, size_t) override {}
    void fill_down_cells(ss::row_t row, ss::col_t col, ss::row_t count) override {
        const std::deque<RawCell>& cells = Cells();
        const auto source = std::find_if(cells.rbegin(), cells.rend(), [&](const RawCell& c) {
            return c.row == row && c.col == col;
        });
        if (source == cells.rend()) return;
        const RawCell copy = *source;
        for (ss::row_t i = 1; i <= count; ++i) {
            budget_.Take();
            RawCell c = copy;
            c.row = row + i;
            Cells().push_back(c);
        }
    }
    ss::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

    // Adds a cell holding a text given in UTF-8.
    void AddText(ss::row_t row, ss::col_t col, std::string_view utf8) {
        model_.texts.push_back(cp949::FromUtf8(utf8));
        Add(row, col, CellKind::Text, 0, static_cast<std::uint32_t>(model_.texts.size() - 1));
    }

    void Add(ss::row_t row, ss::col_t col, CellKind kind, double number, std::uint32_t text) {
        if (row < 0 || col < 0) return;
        if (col > kMaxRawColumn) throw CellLimitReached{};
        budget_.Take();
        RawCell cell{};
        cell.row = row;
        cell.col = col;
        cell.kind = kind;
        cell.text = text;
        cell.number = number;
        Cells().push_back(cell);
    }

    // True when the sheet has collected a cell.
    bool HasCells() const { return !cells_.empty(); }

    // Hands the collected cells over to the model's sheet, releasing them block by block as
    // they are copied, so that they are held about once.
    void Store() {
        std::vector<RawCell>& target = model_.sheets[index_].cells;
        target.reserve(target.size() + cells_.size());
        while (!cells_.empty()) {
            target.push_back(cells_.front());
            cells_.pop_front();
        }
        std::deque<RawCell>().swap(cells_);
    }

    // Gives the formats seen before their cells' values to the cells still without one.
    void ApplyPendingFormats() {
        if (pending_.empty()) return;
        auto byPosition = [](const PendingFormat& a, const PendingFormat& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        };
        std::stable_sort(pending_.begin(), pending_.end(), byPosition);
        for (RawCell& c : Cells()) {
            if (c.xf != 0) continue;
            const PendingFormat key{c.row, c.col, 0};
            auto it = std::upper_bound(pending_.begin(), pending_.end(), key, byPosition);
            if (it != pending_.begin() && (it - 1)->row == c.row && (it - 1)->col == c.col) {
                c.xf = (it - 1)->xf;
            }
        }
        pending_.clear();
        pending_.shrink_to_fit();
    }

  private:
    // The cells grow in blocks while they are read: a growing vector would hold its old and
    // new buffers together.
    std::deque<RawCell>& Cells() { return cells_; }

    WorkbookModel& model_;
    std::size_t index_;
    CellBudget& budget_;
    FormulaResult formula_;
    ArrayFormulaResult array_;
    std::vector<PendingFormat> pending_;
    std::deque<RawCell> cells_;
};

void FormulaResult::commit() {
    if (kind_ == CellKind::Text) {
        sheet_.AddText(row_, col_, text_);
    } else {
        sheet_.Add(row_, col_, kind_, number_, 0);
    }
}

void ArrayFormulaResult::set_result_string(ss::row_t row, ss::col_t col, std::string_view value) {
    sheet_.AddText(row, col, value);
}
void ArrayFormulaResult::set_result_value(ss::row_t row, ss::col_t col, double value) {
    sheet_.Add(row, col, CellKind::Number, value, 0);
}
void ArrayFormulaResult::set_result_bool(ss::row_t row, ss::col_t col, bool value) {
    sheet_.Add(row, col, CellKind::Bool, value ? 1 : 0, 0);
}
void ArrayFormulaResult::set_result_empty(ss::row_t row, ss::col_t col) {
    sheet_.Add(row, col, CellKind::Blank, 0, 0);
}

class Factory : public iface::import_factory {
  public:
    explicit Factory(WorkbookModel& model)
        : model_(model), settings_(model), strings_(model), budget_(model.maxCells) {}

    iface::import_global_settings* get_global_settings() override { return &settings_; }
    iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    iface::import_styles* get_styles() override { return &styles_; }
    iface::import_reference_resolver* get_reference_resolver(ss::formula_ref_context_t) override {
        return &resolver_;
    }

    iface::import_sheet* append_sheet(ss::sheet_t index, std::string_view name) override {
        if (index != static_cast<ss::sheet_t>(sheets_.size())) return nullptr;
        model_.sheets.push_back({cp949::FromUtf8(name), {}});
        names_.emplace_back(name);
        sheets_.push_back(std::make_unique<Sheet>(model_, sheets_.size(), budget_));
        return sheets_.back().get();
    }
    iface::import_sheet* get_sheet(std::string_view name) override {
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) return sheets_[i].get();
        }
        return nullptr;
    }
    iface::import_sheet* get_sheet(ss::sheet_t index) override {
        if (index < 0 || static_cast<std::size_t>(index) >= sheets_.size()) return nullptr;
        return sheets_[index].get();
    }
    void finalize() override {}

    // Adds the inline-string cells that the library's import leaves out.
    bool AddInlineStrings(std::string_view bytes) {
        std::vector<bool> hasCells;
        for (const auto& sheet : sheets_) hasCells.push_back(sheet->HasCells());
        return ReadPackageInlineStrings(
            bytes, names_, hasCells,
            [this](std::size_t sheet, std::int32_t row, std::int32_t col, std::string text) {
                sheets_[sheet]->AddText(row, col, text);
            },
            [this](std::size_t sheet) { model_.sheets[sheet].unreadable = true; });
    }

    // Adds the boolean cells and formula texts that the library's ods import leaves out.
    bool AddOdsBooleans(std::string_view bytes) {
        return ReadOdsBooleans(bytes, [this](std::size_t sheet, std::int32_t row, std::int32_t col,
                                             bool value, const std::string* text) {
            if (sheet >= sheets_.size()) return;
            if (text != nullptr) {
                sheets_[sheet]->AddText(row, col, *text);
            } else {
                sheets_[sheet]->set_bool(row, col, value);
            }
        });
    }

    // Resolves what can only be resolved once everything is read.
    void Complete() {
        styles_.Apply(model_);
        for (auto& sheet : sheets_) {
            sheet->ApplyPendingFormats();
            sheet->Store();
        }
    }

  private:
    WorkbookModel& model_;
    GlobalSettings settings_;
    SharedStrings strings_;
    Styles styles_;
    A1Resolver resolver_;
    CellBudget budget_;
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
};

}  // namespace

OpenError LoadZipWorkbook(std::string_view bytes, WorkbookModel& model) {
    if (!ZipLooksSound(bytes)) return OpenError::Corrupt;
    const auto* blob = reinterpret_cast<const unsigned char*>(bytes.data());
    try {
        const orcus::format_t format = orcus::detect(blob, bytes.size());
        Factory factory(model);
        if (format == orcus::format_t::xlsx) {
            {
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
    if (model.sheets.empty()) return OpenError::Corrupt;
    return OpenError::None;
}

}  // namespace pellora::workbook
