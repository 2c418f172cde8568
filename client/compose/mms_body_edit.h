#pragma once
// The compose pane's body edit: grows with its text and keeps the caret in view.

#include <wx/textctrl.h>

namespace pellora {

class CMMSSendView;

/// The MMS body edit (control 30003): multi-line, without its own scroll bar; the pane scrolls
/// for it. Shows the placeholder until it first gets the focus.
class CMMSBodyEdit : public wxTextCtrl {
  public:
    static constexpr int kId = 30003;

    /// The edit at pos of parent, 173 x 560.
    CMMSBodyEdit(wxWindow* parent, const wxPoint& pos);

    /// The pane it lies in.
    void SetOwner(CMMSSendView* owner) { m_pOwner = owner; }

    /// Every change of the text: caret in view, growth, count or cut.
    void OnChange();
    /// The focus arrived: the placeholder goes once, then the counter shows the count.
    void OnSetfocus();
    /// Shows the body's count in the editor's counter.
    void ShowCounter();
    /// The height of one line of the edit's font (pixels), by which it grows and keeps the
    /// caret in view.
    int LineHeight() const;

    bool m_bEdited = false;            ///< FALSE while the placeholder is shown
    CMMSSendView* m_pOwner = nullptr;  ///< the pane

  private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void KeepCaretInView(int step);
    int CaretLine() const;

    bool m_bCutPending = false;
};

}  // namespace pellora
