#pragma once
// The recipient and preview grid: a toolkit grid over a GridModel. Model row 0 is shown as the
// grid's fixed column headers; model rows 1 and up are the grid's rows 0 and up.

#include <wx/grid.h>

#include <memory>

#include "client/recipients/grid_model.h"

namespace pellora {

/// A grid without in-place editing: Delete empties the current cell and a click selects the
/// clicked cell.
class RecipientGrid : public wxGrid {
  public:
    /// The grid as a child of parent.
    RecipientGrid(wxWindow* parent, wxWindowID id);
    ~RecipientGrid() override;

    /// The content.
    GridModel& Model() { return m_model; }
    const GridModel& Model() const { return m_model; }
    /// Shows the model again after its rows, columns, widths or colours changed.
    void SyncLayout();
    /// Removes count model rows from row on (model numbering, 1 = first data row).
    void DeleteModelRows(int row, int count);
    /// The first and last model row of the selection; false without a selection.
    bool SelectedModelRows(int& first, int& last) const;

  private:
    class Table;
    class Attributes;

    void OnKeyDown(wxKeyEvent& event);
    void OnCellClick(wxGridEvent& event);

    GridModel m_model;
    Table* m_table = nullptr;            // owned by the grid
    Attributes* m_attributes = nullptr;  // owned by the table
};

}  // namespace pellora
