#pragma once
// The header state of a report list: the sort arrow, the owner-drawn items, the header images,
// and where one owner-drawn item puts its title and arrow.

#include <set>
#include <vector>

namespace pellora {

/// A point of a header item's drawing, in the header's coordinates.
struct HeaderPoint {
    int x = 0;
    int y = 0;
    bool operator==(const HeaderPoint&) const = default;
};

/// Where an owner-drawn header item draws its title and its sort arrow.
struct HeaderItemDrawing {
    int textLeft = 0, textTop = 0, textRight = 0, textBottom = 0;  ///< title rectangle
    bool drawTitle = false;              ///< the title rectangle is not empty
    bool drawArrow = false;              ///< the item is the sort column
    std::vector<HeaderPoint> highlight;  ///< polyline in the button-highlight colour
    std::vector<HeaderPoint> shadow;     ///< polyline in the button-shadow colour
};

/// The list's header: which column shows the arrow, in which direction, which items are owner
/// drawn, and the image of each item (-1 none).
class CReportHeaderCtrl {
  public:
    /// Stores the column that shows the sort arrow (-1 none).
    void SetSortColumn(int column) { m_nSortColumn = column; }
    /// Stores the direction the arrow shows.
    void SetAscending(bool ascending) { m_bSortAscending = ascending; }
    /// The direction the arrow shows.
    bool GetAscending() const { return m_bSortAscending; }
    /// The column that shows the arrow, -1 for none.
    int SortColumn() const { return m_nSortColumn; }
    /// Marks the sort column's item owner-drawn (it stays so for later sort columns).
    void MarkOwnerDraw();
    /// Whether the item is owner-drawn (shows its title and, on the sort column, the arrow; no
    /// image).
    bool IsOwnerDrawn(int column) const { return m_ownerDrawn.count(column) > 0; }

    /// Gives the item an image (-1 none).
    void SetImage(int column, int image);
    /// The item's image, -1 for none.
    int Image(int column) const;
    /// Keeps the item tables in step with an inserted column.
    void ColumnInserted(int column);

    /// The drawing of one owner-drawn item with rectangle (left, 0, right, bottom); pressed:
    /// the item is drawn pushed in.
    HeaderItemDrawing Layout(int column, int left, int right, int bottom, bool pressed) const;

  private:
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
    std::set<int> m_ownerDrawn;
    std::vector<int> m_images;
};

}  // namespace pellora
