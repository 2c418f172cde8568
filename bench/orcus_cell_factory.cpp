/*
 * Creates and owns one KeptSheet per appended sheet and finds it by name (the first match) or by
 * position. CellCount sums the kept cells over every sheet.
 */
#include "orcus_cell_factory.h"

namespace pellora::bench {

namespace ss = orcus::spreadsheet;

// The index argument is ignored; a sheet's position is its order of appending.
ss::iface::import_sheet* OrcusCellFactory::append_sheet(ss::sheet_t, std::string_view name) {
    m_sheets.push_back(std::make_unique<KeptSheet>());
    m_names.emplace_back(name);
    return m_sheets.back().get();
}

ss::iface::import_sheet* OrcusCellFactory::get_sheet(std::string_view name) {
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name) return m_sheets[i].get();
    }
    return nullptr;
}

ss::iface::import_sheet* OrcusCellFactory::get_sheet(ss::sheet_t index) {
    // A negative or past-the-end index gives nullptr.
    if (index < 0 || static_cast<std::size_t>(index) >= m_sheets.size()) return nullptr;
    return m_sheets[static_cast<std::size_t>(index)].get();
}

long OrcusCellFactory::CellCount() const {
    long cells = 0;
    for (const auto& sheet : m_sheets) cells += static_cast<long>(sheet->Cells().size());
    return cells;
}

}  // namespace pellora::bench
