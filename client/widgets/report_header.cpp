/*
 * Keeps the sort column, its direction, the set of owner-drawn items and an image per column, and
 * computes the title rectangle and arrow polylines for one header item. ColumnInserted shifts all
 * three column records so they follow their columns.
 */
#include "client/widgets/report_header.h"

namespace pellora {

void CReportHeaderCtrl::MarkOwnerDraw() {
    // The set only grows, so items that were once sorted stay owner-drawn.
    if (m_nSortColumn >= 0) m_ownerDrawn.insert(m_nSortColumn);
}

void CReportHeaderCtrl::SetImage(int column, int image) {
    if (column < 0) return;
    if (static_cast<std::size_t>(column) >= m_images.size())
        m_images.resize(static_cast<std::size_t>(column) + 1, -1);
    m_images[static_cast<std::size_t>(column)] = image;
}

int CReportHeaderCtrl::Image(int column) const {
    if (column < 0 || static_cast<std::size_t>(column) >= m_images.size()) return -1;
    return m_images[static_cast<std::size_t>(column)];
}

void CReportHeaderCtrl::ColumnInserted(int column) {
    if (column < 0) return;
    // Columns past the image table have no entry to move; Image reports -1 for them anyway.
    if (static_cast<std::size_t>(column) < m_images.size())
        m_images.insert(m_images.begin() + column, -1);
    std::set<int> moved;
    for (const int c : m_ownerDrawn) moved.insert(c >= column ? c + 1 : c);
    m_ownerDrawn.swap(moved);
    if (m_nSortColumn >= column) ++m_nSortColumn;
}

HeaderItemDrawing CReportHeaderCtrl::Layout(int column, int left, int right, int bottom,
                                            bool pressed) const {
    HeaderItemDrawing d;
    d.textLeft = left;
    d.textTop = 0;
    d.textRight = right;
    d.textBottom = bottom;
    if (pressed) {
        d.textLeft += 1;
        d.textRight += 1;
        d.textTop += 2;
    }
    // o is a quarter of the height. At height 20 with left 0 and right 100, o is 5, a sorted title
    // runs from 5 to 80, and the ascending highlight goes (90, 5), (95, 14), (83, 14).
    const int o = bottom / 4;
    const int r = right;
    const int b = bottom;
    const bool sorted = column == m_nSortColumn;
    if (sorted) d.textRight -= 3 * o;
    d.textLeft += o;
    d.textRight -= o;
    d.drawTitle = d.textLeft < d.textRight;
    if (!sorted) return d;
    d.drawArrow = true;
    if (m_bSortAscending) {
        d.highlight = {{r - 2 * o, o}, {r - o, b - o - 1}, {r - 3 * o - 2, b - o - 1}};
        d.shadow = {{r - 3 * o - 1, b - o - 1}, {r - 2 * o, o - 1}};
    } else {
        d.highlight = {{r - o - 1, o}, {r - 2 * o - 1, b - o}};
        d.shadow = {{r - 2 * o - 2, b - o}, {r - 3 * o - 1, o}, {r - o - 1, o}};
    }
    return d;
}

}  // namespace pellora
