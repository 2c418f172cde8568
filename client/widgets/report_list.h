#pragma once
// A report list whose columns come from one heading text, whose header shows a sort arrow on
// the column its owner sorts by and a check box on column 0 that the owner uses as a switch.

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "client/widgets/report_header.h"
#include "client/widgets/report_headings.h"

namespace pellora {

/// Report list; it sorts nothing itself: its owner sorts the rows and tells it which column
/// and direction to show. Rows may carry, as item data, a std::vector<wxString>* of their cell
/// texts (owned by whoever inserted the row) that the list keeps in step with its columns.
class CReportListCtrl : public wxListCtrl {
  public:
    /// Extended style bits (the classic numbering).
    static constexpr long kFullRowSelect = 0x20;
    static constexpr long kGridLines = 0x1;
    static constexpr long kCheckBoxes = 0x4;
    /// Header images: 0 empty, 1 unticked box, 2 ticked box.
    static constexpr int kImageEmpty = 0;
    static constexpr int kImageUnticked = 1;
    static constexpr int kImageTicked = 2;

    /// A report list; style may add wxLC_VIRTUAL and borders. Full-row select is on.
    CReportListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    ~CReportListCtrl() override;

    /// Appends one column per entry of the heading text (UTF-8); false as soon as a column
    /// cannot be inserted (the columns before it stay).
    bool SetHeadings(const std::string& headings);
    /// Inserts a column (subItem -1 for none); its index or -1. Then caches every row's texts.
    int AddColumn(int column, const std::string& title, ReportAlign align, int width,
                  int subItem = -1);
    /// Resizes the row's text array to the column count and fills it; false for an invalid
    /// row or a row without text array.
    bool CacheRowTexts(int row);
    /// Whether 0 <= row < the number of rows.
    bool IsValidRow(int row) const;

    /// Builds the header check images and puts the unticked box on column 0.
    bool SetHeaderCheckImage();
    /// Column 0 back to the unticked box.
    void ResetHeaderCheck();
    /// The column's image becomes the ticked box when it was unticked, else the unticked box;
    /// true when it is now ticked.
    bool ToggleHeaderCheck(int column);
    /// Shows the sort arrow on the column in the direction given; ignored for a column below 0
    /// or not below the column count.
    void SetSortColumn(int column, bool ascending);
    /// The direction the header shows.
    bool GetSortAscending() const { return m_wndHeader.GetAscending(); }

    /// Full-row select, grid lines, check boxes on or off; every other style bit stays.
    void SetFullRowSelect(bool on);
    void SetGridLines(bool on);
    void SetCheckboxes(bool on);
    /// The extended style bits set so far.
    long GetExtendedStyle() const { return m_extendedStyle; }

    /// The header state.
    const CReportHeaderCtrl& Header() const { return m_wndHeader; }
    /// The header images (nullptr before SetHeaderCheckImage).
    wxImageList* HeaderImages() const { return m_headerImages.get(); }
    /// How many times the header was asked to repaint for a sort change.
    int HeaderRepaints() const { return m_headerRepaints; }
    /// The header window (nullptr when the list has none).
    wxWindow* HeaderWindow();

  protected:
    int OnGetItemImage(long item) const override;

  private:
    void HookHeader();
    void OnHeaderPaint(wxPaintEvent& event);
    void PaintHeaderItem(wxDC& dc, int column, const wxRect& rect);
    void SetExtendedBit(long bit, bool on);

    CReportHeaderCtrl m_wndHeader;
    std::unique_ptr<wxImageList> m_headerImages;
    wxWindow* m_hookedHeader = nullptr;
    long m_extendedStyle = 0;
    int m_headerRepaints = 0;
};

}  // namespace pellora
