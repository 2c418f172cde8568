/*
 * Makes a read-only combo field whose drop-down is a calendar. The picker keeps the one date in
 * m_date; the popup reads it when it is created and each time it opens. A click on a day reports
 * back through ChooseDate, which updates the field and sends wxEVT_DATE_CHANGED.
 */
#include "client/view/reserve_date_picker.h"

#include <wx/calctrl.h>
#include <wx/dateevt.h>

namespace pellora {

/// The drop-down calendar: a click on a day shows it in the field, a double click also closes
/// the calendar.
class ReserveCalendarPopup : public wxCalendarCtrl, public wxComboPopup {
  public:
    explicit ReserveCalendarPopup(ReserveDatePicker& owner) : m_owner(owner) {}

    bool Create(wxWindow* parent) override {
        // The calendar opens on the owner's current date.
        if (!wxCalendarCtrl::Create(parent, wxID_ANY, m_owner.GetDate(), wxDefaultPosition,
                                    wxDefaultSize,
                                    long{wxCAL_SHOW_HOLIDAYS} | long{wxBORDER_SIMPLE})) {
            return false;
        }
        Bind(wxEVT_CALENDAR_SEL_CHANGED,
             [this](wxCalendarEvent& event) { m_owner.ChooseDate(event.GetDate()); });
        Bind(wxEVT_CALENDAR_DOUBLECLICKED, [this](wxCalendarEvent& event) {
            m_owner.ChooseDate(event.GetDate());
            Dismiss();
        });
        return true;
    }
    wxWindow* GetControl() override { return this; }
    // The field is read-only, so typed text is ignored; its text always comes from the owner's
    // date.
    void SetStringValue(const wxString&) override {}
    wxString GetStringValue() const override {
        return wxString::FromUTF8(ReserveDatePicker::DateText(m_owner.GetDate()));
    }
    void OnPopup() override {
        // Brings the calendar back in step with a date that SetDate changed while the calendar was
        // closed.
        if (m_owner.GetDate().IsValid()) SetDate(m_owner.GetDate());
    }
    wxSize GetAdjustedSize(int minWidth, int, int) override {
        const wxSize best = GetBestSize();
        // The calendar is at least as wide as the field.
        return wxSize(std::max(minWidth, best.x), best.y);
    }

  private:
    ReserveDatePicker& m_owner;
};

ReserveDatePicker::ReserveDatePicker(wxWindow* parent, wxWindowID id)
    : wxComboCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxCB_READONLY),
      m_date(wxDateTime::Today()) {
    m_popup = new ReserveCalendarPopup(*this);
    SetPopupControl(m_popup);
    SetText(wxString::FromUTF8(DateText(m_date)));
    // Wide enough for the longest date in the field's font, with the drop-down button.
    const int text = GetTextExtent("0000-00-00").x;
    // The width is the width of "0000-00-00", plus the button, plus a margin of 24.
    SetMinSize(wxSize(text + GetButtonSize().x + 24, -1));
}

void ReserveDatePicker::SetDate(const wxDateTime& date) {
    if (!date.IsValid()) return;
    // GetDateOnly drops the time of day, so two dates on the same day compare equal.
    m_date = date.GetDateOnly();
    SetText(wxString::FromUTF8(DateText(m_date)));
}

std::string ReserveDatePicker::DateText(const wxDateTime& date) {
    if (!date.IsValid()) return {};
    return date.Format("%Y-%m-%d").utf8_string();
}

void ReserveDatePicker::ChooseDate(const wxDateTime& date) {
    // Invalid dates and the day already shown send no event, so a double click on the chosen day
    // only closes the calendar.
    if (!date.IsValid() || date.GetDateOnly() == m_date) return;
    SetDate(date);
    wxDateEvent event(this, m_date, wxEVT_DATE_CHANGED);
    GetEventHandler()->ProcessEvent(event);
}

}  // namespace pellora
