#pragma once
// One sheet as liborcus' import hands it over, each cell's value kept and nothing else.

#include <cstdint>
#include <orcus/spreadsheet/import_interface.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace pellora::bench {

/// One cell as kept: its place and its value (a number, a shared string or a text of its own).
struct KeptCell {
    std::int32_t row;
    std::int32_t col;
    enum class Kind : std::uint8_t { Number, Bool, Shared, Text, Date } kind;
    std::uint32_t text;  ///< shared-string index, or index into the sheet's own texts
    double number;
};

/// The cells of one sheet, in the order the library hands them over.
class KeptSheet final : public orcus::spreadsheet::iface::import_sheet {
  public:
    void set_auto(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                  std::string_view s) override;
    void set_string(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                    orcus::spreadsheet::string_id_t sindex) override;
    void set_value(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                   double value) override;
    void set_bool(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                  bool value) override;
    void set_date_time(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, int year,
                       int month, int day, int hour, int minute, double second) override;
    void set_format(orcus::spreadsheet::row_t, orcus::spreadsheet::col_t, std::size_t) override {}
    void set_format(orcus::spreadsheet::row_t, orcus::spreadsheet::col_t, orcus::spreadsheet::row_t,
                    orcus::spreadsheet::col_t, std::size_t) override {}
    void fill_down_cells(orcus::spreadsheet::row_t src_row, orcus::spreadsheet::col_t src_col,
                         orcus::spreadsheet::row_t range_size) override;
    orcus::spreadsheet::range_size_t get_sheet_size() const override;

    /// The cells kept.
    const std::vector<KeptCell>& Cells() const { return m_cells; }

  private:
    std::vector<KeptCell> m_cells;
    std::vector<std::string> m_texts;
};

}  // namespace pellora::bench
