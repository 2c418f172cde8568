#pragma once
// The reservation date (control 1025): a drop-down calendar that shows its date as a Korean
// system shows short dates, yyyy-mm-dd.

#include <wx/combo.h>
#include <wx/datetime.h>

#include <string>

namespace pellora {

class ReserveCalendarPopup;

/// A read-only date field with a calendar that drops down from it. A date the user chooses
/// sends wxEVT_DATE_CHANGED.
class ReserveDatePicker : public wxComboCtrl {
  public:
    /// The picker showing today.
    ReserveDatePicker(wxWindow* parent, wxWindowID id);

    /// Shows the date (its day; the time of day is not kept).
    void SetDate(const wxDateTime& date);
    /// The date shown.
    wxDateTime GetDate() const { return m_date; }
    /// The text shown for a date: "yyyy-mm-dd".
    static std::string DateText(const wxDateTime& date);

    /// The calendar chose a date: shows it and tells the window's owners.
    void ChooseDate(const wxDateTime& date);

  private:
    wxDateTime m_date;
    ReserveCalendarPopup* m_popup = nullptr;
};

}  // namespace pellora
