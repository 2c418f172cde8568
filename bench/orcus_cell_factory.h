#pragma once
// The plainest receiver of liborcus' spreadsheet import: it keeps each cell's value and nothing
// else, so that a parse into it is what the library's own reading of a workbook costs.

#include <memory>
#include <orcus/spreadsheet/import_interface.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "a1_resolver.h"
#include "kept_sheet.h"
#include "kept_strings.h"

namespace pellora::bench {

/// The factory liborcus' import fills: shared strings and sheets, no styles, no view.
class OrcusCellFactory final : public orcus::spreadsheet::iface::import_factory {
  public:
    orcus::spreadsheet::iface::import_shared_strings* get_shared_strings() override {
        return &m_strings;
    }
    orcus::spreadsheet::iface::import_reference_resolver* get_reference_resolver(
        orcus::spreadsheet::formula_ref_context_t) override {
        return &m_resolver;
    }
    orcus::spreadsheet::iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t index,
                                                          std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet* get_sheet(std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet* get_sheet(orcus::spreadsheet::sheet_t index) override;
    void finalize() override {}

    /// Cells kept in all sheets.
    long CellCount() const;

  private:
    KeptStrings m_strings;
    A1Resolver m_resolver;
    std::vector<std::unique_ptr<KeptSheet>> m_sheets;
    std::vector<std::string> m_names;
};

}  // namespace pellora::bench
