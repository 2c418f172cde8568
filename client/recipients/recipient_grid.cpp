/*
 * Adapts a GridModel to wxGrid. Table maps each grid row to the model row one below it and uses
 * model row 0 for the column labels. Attributes supplies the cell and header backgrounds from the
 * model. The grid reads through the table on demand, so after the model changes shape SyncLayout
 * must report the added or removed rows and columns and set the column widths. Changes come from
 * the Delete key and from DeleteModelRows, which alter the model, notify the grid and repaint.
 */
#include "client/recipients/recipient_grid.h"

#include <wx/dc.h>

#include <algorithm>
#include <deque>

#include "platform/wx/wx_cp949.h"

namespace pellora {
namespace {

// Room the grid leaves on each side of a cell's text.
constexpr int kCellTextMargin = 6;

wxColour ToColour(GridColour c) { return wxColour(c.red, c.green, c.blue); }

// Cell texts are shown on one line.
wxString OneLine(std::string_view cp949Text) {
    // After the CP949 conversion, line breaks become spaces so each cell stays one line high;
    // "a\r\nb" shows as "a  b".
    wxString text = WxFromCp949(cp949Text);
    text.Replace("\r", " ");
    text.Replace("\n", " ");
    return text;
}

// A header cell painted on its own background.
class ColouredHeader : public wxGridColumnHeaderRendererDefault {
  public:
    explicit ColouredHeader(wxColour colour) : m_colour(std::move(colour)) {}
    // The header background is filled first with a transparent pen, so only the brush paints, and
    // the default border is then drawn on top of it.
    void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override {
        wxDCBrushChanger brush(dc, wxBrush(m_colour));
        wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
        dc.DrawRectangle(rect);
        wxGridColumnHeaderRendererDefault::DrawBorder(grid, dc, rect);
    }

  private:
    wxColour m_colour;
};

}  // namespace

// The model as the toolkit's table.
class RecipientGrid::Table : public wxGridTableBase {
  public:
    explicit Table(GridModel& model) : m_model(model) {}
    // Model row 0 is the header row, so a 5-row model shows 4 grid rows, and an empty model shows
    // 0 rather than -1.
    int GetNumberRows() override { return std::max(m_model.RowCount() - 1, 0); }
    int GetNumberCols() override { return m_model.ColumnCount(); }
    wxString GetValue(int row, int col) override { return OneLine(m_model.Text(row + 1, col)); }
    void SetValue(int row, int col, const wxString& value) override {
        m_model.SetText(row + 1, col, Cp949FromWx(value));
    }
    bool IsEmptyCell(int row, int col) override { return m_model.Text(row + 1, col).empty(); }
    wxString GetColLabelValue(int col) override { return OneLine(m_model.Text(0, col)); }
    wxString GetRowLabelValue(int) override { return wxString(); }

  private:
    GridModel& m_model;
};

// Cell backgrounds and header colours from the model.
class RecipientGrid::Attributes : public wxGridCellAttrProvider {
  public:
    explicit Attributes(GridModel& model) : m_model(model) {}

    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) const override {
        // When a colour applies, the base attribute is cloned and its reference released, so an
        // attribute shared with other cells is not recoloured; the copy is returned with the
        // reference the caller gets.
        wxGridCellAttr* attr = wxGridCellAttrProvider::GetAttr(row, col, kind);
        const std::optional<GridColour> colour = m_model.Background(row + 1, col);
        if (!colour) return attr;
        if (attr == nullptr) {
            attr = new wxGridCellAttr;
        } else {
            wxGridCellAttr* copy = attr->Clone();
            attr->DecRef();
            attr = copy;
        }
        attr->SetBackgroundColour(ToColour(*colour));
        return attr;
    }

    const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int col) override {
        const std::optional<GridColour> colour = m_model.Background(0, col);
        if (!colour) return wxGridCellAttrProvider::GetColumnHeaderRenderer(col);
        const GridColour c = *colour;
        // Renderers are found by colour and never removed, and the deque does not move existing
        // elements when one is appended, so a returned reference stays valid for the life of the
        // provider.
        for (const auto& [key, renderer] : m_headers) {
            if (key == c) return renderer;
        }
        m_headers.emplace_back(c, ColouredHeader(ToColour(c)));
        return m_headers.back().second;
    }

  private:
    GridModel& m_model;
    // One renderer per colour in use; a deque keeps references stable.
    std::deque<std::pair<GridColour, ColouredHeader>> m_headers;
};

RecipientGrid::RecipientGrid(wxWindow* parent, wxWindowID id)
    : wxGrid(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SUNKEN) {
    // SetTable with true hands the table to the grid, and SetAttrProvider hands the provider to
    // the table, so neither is deleted here; both refer to m_model, a member of this grid.
    m_table = new Table(m_model);
    m_attributes = new Attributes(m_model);
    m_table->SetAttrProvider(m_attributes);
    SetTable(m_table, true, wxGridSelectCells);
    // Cells cannot be edited in place; the only change from the keyboard is Delete, handled in
    // OnKeyDown.
    EnableEditing(false);
    EnableDragRowSize(false);
    SetRowLabelSize(0);
    SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    SetDefaultCellOverflow(false);
    Bind(wxEVT_KEY_DOWN, &RecipientGrid::OnKeyDown, this);
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &RecipientGrid::OnCellClick, this);
}

RecipientGrid::~RecipientGrid() = default;

void RecipientGrid::SyncLayout() {
    // The selection is cleared first so that no selected block refers to rows or columns the
    // messages below remove.
    ClearSelection();
    const int rows = m_table->GetNumberRows();
    const int cols = m_table->GetNumberCols();
    const int shownRows = GetNumberRows();
    const int shownCols = GetNumberCols();
    // Inside the batch the messages apply without repaints in between, and ForceRefresh then
    // repaints once.
    BeginBatch();
    if (rows > shownRows) {
        // The table already reports the new count; these messages bring the grid's own count in
        // step. Growing from 3 to 10 rows appends 7, and shrinking from 10 to 3 deletes 7 from
        // position 3.
        wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - shownRows);
        ProcessTableMessage(msg);
    } else if (rows < shownRows) {
        wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, shownRows - rows);
        ProcessTableMessage(msg);
    }
    if (cols > shownCols) {
        wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_COLS_APPENDED, cols - shownCols);
        ProcessTableMessage(msg);
    } else if (cols < shownCols) {
        wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_COLS_DELETED, cols, shownCols - cols);
        ProcessTableMessage(msg);
    }
    // A data column is never narrower than an 11-digit phone number in the grid's font.
    const int phoneWidth = GetTextExtent("01012345678").x + 2 * kCellTextMargin;
    for (int c = 0; c < cols; ++c) {
        const int width = m_model.ColumnWidth(c);
        const int wanted = width > 0 ? width : GetDefaultColSize();
        // Column 0 keeps its model or default width. With a phone width of 90, a data column
        // asking for 60 gets 90, while one asking for 150 keeps 150.
        SetColSize(c, c == 0 ? wanted : std::max(wanted, phoneWidth));
    }
    EndBatch();
    ForceRefresh();
}

void RecipientGrid::DeleteModelRows(int row, int count) {
    // Row 0 is the header and cannot be deleted, and a count past the end is cut: deleting 5 from
    // row 8 of a 10-row model removes only rows 8 and 9.
    if (row < 1 || row >= m_model.RowCount() || count <= 0) return;
    count = std::min(count, m_model.RowCount() - row);
    ClearSelection();
    m_model.DeleteRows(row, count);
    // Grid rows are model rows minus one, hence row - 1.
    wxGridTableMessage msg(m_table, wxGRIDTABLE_NOTIFY_ROWS_DELETED, row - 1, count);
    ProcessTableMessage(msg);
    ForceRefresh();
}

bool RecipientGrid::SelectedModelRows(int& first, int& last) const {
    bool any = false;
    // Blocks come in grid numbering, so 1 is added to each. Several blocks give one span from the
    // topmost to the bottommost row, which includes any unselected rows between them.
    for (const wxGridBlockCoords& block : GetSelectedBlocks()) {
        const int top = block.GetTopRow() + 1;
        const int bottom = block.GetBottomRow() + 1;
        if (!any) {
            first = top;
            last = bottom;
            any = true;
        } else {
            first = std::min(first, top);
            last = std::max(last, bottom);
        }
    }
    return any;
}

void RecipientGrid::OnKeyDown(wxKeyEvent& event) {
    // Delete without modifiers empties the cursor cell in the model and repaints only that cell;
    // the grid's own handling never sees the key. With no cursor, nothing happens.
    if (event.GetKeyCode() == WXK_DELETE && !event.HasAnyModifiers()) {
        const int row = GetGridCursorRow();
        const int col = GetGridCursorCol();
        if (row >= 0 && col >= 0) {
            m_model.SetText(row + 1, col, "");
            RefreshBlock(row, col, row, col);
        }
        return;
    }
    event.Skip();
}

void RecipientGrid::OnCellClick(wxGridEvent& event) {
    event.Skip();
    // Shift and Ctrl clicks are left to the grid, which extends or toggles the selection itself.
    if (event.ShiftDown() || event.ControlDown()) return;
    // The clicked cell becomes the selection, as the cursor alone is none.
    const int row = event.GetRow();
    const int col = event.GetCol();
    // The selection is deferred until the grid has handled the click. The check then does nothing
    // if the grid already made a selection or the grid has shrunk in the meantime.
    CallAfter([this, row, col] {
        if (!IsSelection() && row < GetNumberRows() && col < GetNumberCols()) {
            SelectBlock(row, col, row, col);
        }
    });
}

}  // namespace pellora
