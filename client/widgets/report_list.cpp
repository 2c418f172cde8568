/*
 * Wraps wxListCtrl in report mode with headings from a text, a check-box image set for the header,
 * and a header painted by this class. Column changes go through AddColumn, which keeps the
 * CReportHeaderCtrl tables in step and refreshes each row's cached texts. SetSortColumn and the
 * check-image calls change m_wndHeader and repaint the header. OnHeaderPaint draws each visible
 * item with PaintHeaderItem, which asks m_wndHeader for the layout, image and arrow. HookHeader
 * ties the paint handler to the current header window and is run again after a grid-line change.
 */
#include "client/widgets/report_list.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "client/widgets/report_list_renderer.h"

namespace pellora {
namespace {

constexpr int kImageSize = 16;

wxListColumnFormat ToFormat(ReportAlign align) {
    switch (align) {
        case ReportAlign::Centre:
            return wxLIST_FORMAT_CENTRE;
        case ReportAlign::Right:
            return wxLIST_FORMAT_RIGHT;
        case ReportAlign::Left:
            break;
    }
    return wxLIST_FORMAT_LEFT;
}

// One 16 x 16 check image on the mask colour: 0 empty, 1 unticked box, 2 ticked box.
wxBitmap CheckImage(int which) {
    wxBitmap bitmap(kImageSize, kImageSize, 24);
    {
        wxMemoryDC dc(bitmap);
        const wxColour mask(255, 0, 255);
        dc.SetBackground(wxBrush(mask));
        dc.Clear();
        if (which > 0) {
            dc.SetPen(wxPen(wxColour(0, 0, 0)));
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.DrawRectangle(2, 2, 12, 12);
        }
        if (which == 2) {
            dc.SetPen(wxPen(wxColour(0, 0, 0), 2));
            dc.DrawLine(4, 8, 7, 11);
            dc.DrawLine(7, 11, 12, 4);
        }
    }
    bitmap.SetMask(new wxMask(bitmap, wxColour(255, 0, 255)));
    return bitmap;
}

}  // namespace

CReportListCtrl::CReportListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : wxListCtrl(parent, id, pos, size, style | wxLC_REPORT) {
    InstallReportListRenderer();
    HookHeader();
    SetFullRowSelect(true);
}

CReportListCtrl::~CReportListCtrl() {
    // The handler is unbound so the header cannot call into a destroyed list.
    if (m_hookedHeader) m_hookedHeader->Unbind(wxEVT_PAINT, &CReportListCtrl::OnHeaderPaint, this);
}

wxWindow* CReportListCtrl::HeaderWindow() {
    if (!m_headerWin) return nullptr;
    for (wxWindow* child : GetChildren()) {
        // Only a current child equal to m_headerWin counts, so a pointer no longer among the
        // children yields null.
        if (static_cast<void*>(child) == static_cast<void*>(m_headerWin)) return child;
    }
    return nullptr;
}

void CReportListCtrl::HookHeader() {
    wxWindow* header = HeaderWindow();
    // Rebinding happens only when the header window changed, so repeated calls add no second
    // handler.
    if (header == m_hookedHeader) return;
    if (m_hookedHeader) m_hookedHeader->Unbind(wxEVT_PAINT, &CReportListCtrl::OnHeaderPaint, this);
    m_hookedHeader = header;
    if (!header) return;
    // The header draws in the classic style, items marked owner-drawn by this list's own code.
    header->Bind(wxEVT_PAINT, &CReportListCtrl::OnHeaderPaint, this);
}

bool CReportListCtrl::SetHeadings(const std::string& headings) {
    for (const ReportHeading& column : ParseReportHeadings(headings)) {
        // The first failing column stops the loop; columns already added stay.
        if (AddColumn(GetColumnCount(), column.title, column.align, column.width) == -1)
            return false;
    }
    return true;
}

int CReportListCtrl::AddColumn(int column, const std::string& title, ReportAlign align, int width,
                               int subItem) {
    (void)subItem;  // columns are addressed by index here
    // column may equal the count, which appends.
    if (column < 0 || column > GetColumnCount()) return -1;
    const long index = InsertColumn(column, wxString::FromUTF8(title), ToFormat(align), width);
    if (index < 0) return -1;
    m_wndHeader.ColumnInserted(static_cast<int>(index));
    if (!IsVirtual()) {
        // Each row's cached vector is resized and reread so it matches the new column count.
        for (int row = 0; row < GetItemCount(); ++row) CacheRowTexts(row);
    }
    return static_cast<int>(index);
}

bool CReportListCtrl::IsValidRow(int row) const { return row >= 0 && row < GetItemCount(); }

bool CReportListCtrl::CacheRowTexts(int row) {
    if (!IsValidRow(row) || IsVirtual()) return false;
    // Item data is read as a pointer to the row's text vector; rows without data report false.
    auto* texts = reinterpret_cast<std::vector<wxString>*>(GetItemData(row));
    if (!texts) return false;
    const int columns = GetColumnCount();
    texts->resize(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) (*texts)[static_cast<std::size_t>(i)] = GetItemText(row, i);
    return true;
}

bool CReportListCtrl::SetHeaderCheckImage() {
    // Images are added in CheckImage order 0, 1, 2, each masked on the same colour CheckImage
    // fills with.
    auto images = std::make_unique<wxImageList>(kImageSize, kImageSize, true, 3);
    for (int i = 0; i < 3; ++i) images->Add(CheckImage(i), wxColour(255, 0, 255));
    m_headerImages = std::move(images);
    // The new image list replaces any earlier one, and column 0 starts unticked.
    m_wndHeader.SetImage(0, kImageUnticked);
    if (wxWindow* header = HeaderWindow()) header->Refresh();
    return true;
}

void CReportListCtrl::ResetHeaderCheck() {
    m_wndHeader.SetImage(0, kImageUnticked);
    if (wxWindow* header = HeaderWindow()) header->Refresh();
}

bool CReportListCtrl::ToggleHeaderCheck(int column) {
    // Any image but unticked, including none, becomes unticked; the result is true only when the
    // column ends ticked.
    const int now = m_wndHeader.Image(column) == kImageUnticked ? kImageTicked : kImageUnticked;
    m_wndHeader.SetImage(column, now);
    if (wxWindow* header = HeaderWindow()) header->Refresh();
    return now == kImageTicked;
}

void CReportListCtrl::SetSortColumn(int column, bool ascending) {
    // Out-of-range columns leave the header unchanged.
    if (column < 0 || column >= GetColumnCount()) return;
    m_wndHeader.SetSortColumn(column);
    m_wndHeader.SetAscending(ascending);
    // Once marked, the item draws its title and arrow and no image.
    m_wndHeader.MarkOwnerDraw();
    ++m_headerRepaints;
    if (wxWindow* header = HeaderWindow()) header->Refresh(true);
}

void CReportListCtrl::SetExtendedBit(long bit, bool on) {
    if (on) {
        m_extendedStyle |= bit;
    } else {
        m_extendedStyle &= ~bit;
    }
}

void CReportListCtrl::SetFullRowSelect(bool on) {
    // Report rows are always selected across their whole width here.
    SetExtendedBit(kFullRowSelect, on);
}

void CReportListCtrl::SetGridLines(bool on) {
    SetExtendedBit(kGridLines, on);
    // Grid lines map to both the horizontal and the vertical rules, after which the header binding
    // is checked again.
    SetSingleStyle(wxLC_HRULES, on);
    SetSingleStyle(wxLC_VRULES, on);
    HookHeader();
}

void CReportListCtrl::SetCheckboxes(bool on) {
    SetExtendedBit(kCheckBoxes, on);
    EnableCheckBoxes(on);
}

// Virtual rows show no images.
int CReportListCtrl::OnGetItemImage(long) const { return -1; }

void CReportListCtrl::OnHeaderPaint(wxPaintEvent&) {
    wxWindow* header = m_hookedHeader;
    if (!header) return;
    wxPaintDC dc(header);
    dc.SetFont(GetFont());
    const wxSize size = header->GetClientSize();
    int scrolled = 0;
    // scrolled is the list's horizontal scroll offset, so items start left of the header's origin.
    CalcUnscrolledPosition(0, 0, &scrolled, nullptr);
    int x = -scrolled;
    const int columns = GetColumnCount();
    for (int column = 0; column < columns; ++column) {
        const int width = GetColumnWidth(column);
        // Only items that overlap the header are painted. With scrolled 30, widths 100 and 80 and
        // a header 150 wide, items draw at x -30 and 70, and nothing is filled past 150.
        if (x + width > 0 && x < size.x) PaintHeaderItem(dc, column, wxRect(x, 0, width, size.y));
        x += width;
    }
    // The strip right of the last column gets the button face.
    if (x < size.x) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
        dc.DrawRectangle(x, 0, size.x - x, size.y);
    }
}

void CReportListCtrl::PaintHeaderItem(wxDC& dc, int column, const wxRect& rect) {
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour shade = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    // Clipping keeps the title, image and arrow within the item.
    wxDCClipper clip(dc, rect);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(rect);
    // Classic raised edge.
    dc.SetPen(wxPen(light));
    dc.DrawLine(rect.x, rect.y, rect.GetRight(), rect.y);
    dc.DrawLine(rect.x, rect.y, rect.x, rect.GetBottom());
    dc.SetPen(wxPen(shade));
    dc.DrawLine(rect.GetRight(), rect.y, rect.GetRight(), rect.GetBottom() + 1);
    dc.DrawLine(rect.x, rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());

    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
    GetColumn(column, item);
    const wxString title = item.GetText();
    int align = wxALIGN_LEFT;
    if (item.GetAlign() == wxLIST_FORMAT_CENTRE) align = wxALIGN_CENTER_HORIZONTAL;
    if (item.GetAlign() == wxLIST_FORMAT_RIGHT) align = wxALIGN_RIGHT;
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));

    // Layout gets the item's x range with y from 0, so unsorted items still get a quarter-height
    // margin on each side.
    const HeaderItemDrawing d =
        m_wndHeader.Layout(column, rect.x, rect.x + rect.width, rect.height, false);
    wxRect text(d.textLeft, d.textTop, d.textRight - d.textLeft, d.textBottom - d.textTop);
    if (!m_wndHeader.IsOwnerDrawn(column)) {
        const int image = m_wndHeader.Image(column);
        // Images show only on items that are not owner-drawn and only for indices within the list,
        // and they move the title 18 pixels right.
        if (image >= 0 && m_headerImages && image < m_headerImages->GetImageCount()) {
            m_headerImages->Draw(image, dc, text.x, rect.y + (rect.height - kImageSize) / 2,
                                 wxIMAGELIST_DRAW_TRANSPARENT);
            text.x += kImageSize + 2;
            text.width -= kImageSize + 2;
        }
    }
    if (d.drawTitle && text.width > 0) {
        // Long titles end in an ellipsis to fit the text width.
        const wxString shown = wxControl::Ellipsize(title, dc, wxELLIPSIZE_END, text.width);
        dc.DrawLabel(shown, text, align | wxALIGN_CENTER_VERTICAL);
    }
    if (d.drawArrow) {
        auto polyline = [&dc](const std::vector<HeaderPoint>& points, const wxColour& colour) {
            dc.SetPen(wxPen(colour, 1));
            // Points are joined segment by segment, so fewer than two points draw nothing.
            for (std::size_t i = 1; i < points.size(); ++i)
                dc.DrawLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
        };
        polyline(d.highlight, light);
        polyline(d.shadow, shade);
    }
    dc.SetPen(wxNullPen);
}

}  // namespace pellora
