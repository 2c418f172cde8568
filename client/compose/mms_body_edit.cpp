#include "client/compose/mms_body_edit.h"

#include <algorithm>

#include "client/compose/lms_text_rules.h"
#include "client/compose/mms_body_layout.h"
#include "client/compose/mms_edit_dlg.h"
#include "client/compose/mms_send_view.h"
#include "platform/wx/wx_cp949.h"

namespace pellora {
namespace {

// The edit's text as CP949 with CR LF line breaks.
std::string BodyOf(const wxTextCtrl* edit) { return Cp949LinesFromWx(edit->GetValue()); }

}  // namespace

CMMSBodyEdit::CMMSBodyEdit(wxWindow* parent, const wxPoint& pos)
    : wxTextCtrl(parent, kId, wxEmptyString, pos, wxSize(kMmsBodyWidth, kMmsBodyHeight),
                 wxTE_MULTILINE | wxTE_NO_VSCROLL | wxBORDER_SIMPLE | wxTAB_TRAVERSAL) {
    // The toolkit has no length limit for a multi-line edit: the body's 2000-byte cut bounds it.
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChange(); });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        OnSetfocus();
    });
    Bind(wxEVT_KEY_DOWN, &CMMSBodyEdit::OnKeyDown, this);
    Bind(wxEVT_CHAR, &CMMSBodyEdit::OnChar, this);
}

int CMMSBodyEdit::LineHeight() const {
    // One line of the edit's font as the toolkit lays it out.
    return std::max(1, GetCharHeight());
}

int CMMSBodyEdit::CaretLine() const {
    long x = 0;
    long y = 0;
    if (!PositionToXY(GetInsertionPoint(), &x, &y)) return 0;
    return static_cast<int>(y);
}

void CMMSBodyEdit::KeepCaretInView(int step) {
    if (!m_pOwner) return;
    if (auto y = MmsCaretScroll(m_pOwner->ScrollY(), CaretLine(), step, LineHeight()))
        m_pOwner->ScrollToY(*y);
}

void CMMSBodyEdit::OnChange() {
    KeepCaretInView(48);
    if (auto heights = MmsBodyGrowth(GetNumberOfLines(), LineHeight())) {
        SetSize(wxSize(kMmsBodyWidth, heights->edit));
        if (m_pOwner) m_pOwner->SetScrollHeight(heights->pane);
    }
    const LmsCheck check = CheckLmsText(BodyOf(this), kLmsBodyLimit);
    if (!check.over) {
        if (m_pOwner && m_pOwner->m_pOwner) m_pOwner->m_pOwner->ShowCount(check.count);
        return;
    }
    // The toolkit is still inside the change: the cut runs right after it.
    if (m_bCutPending) return;
    m_bCutPending = true;
    CallAfter([this] {
        m_bCutPending = false;
        const LmsCheck again = CheckLmsText(BodyOf(this), kLmsBodyLimit);
        if (!again.over) return;
        // The replacement is a change of its own.
        SetValue(WxFromCp949Lines(again.cut));
        const long end = GetLastPosition();
        SetInsertionPoint(end);
        ShowPosition(end);
        SetFocus();
    });
}

void CMMSBodyEdit::ShowCounter() {
    const LmsCheck check = CheckLmsText(BodyOf(this), kLmsBodyLimit);
    if (!check.over && m_pOwner && m_pOwner->m_pOwner) m_pOwner->m_pOwner->ShowCount(check.count);
}

void CMMSBodyEdit::OnSetfocus() {
    if (!m_bEdited) {
        ChangeValue(wxString());
        m_bEdited = true;
    }
    ShowCounter();
}

void CMMSBodyEdit::OnKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == 'V' && event.GetModifiers() == wxMOD_CONTROL) {
        // Room for any pasted text first; the change that follows sizes the edit to its lines.
        if (!m_bEdited) OnSetfocus();
        SetSize(wxSize(kMmsBodyWidth, kMmsPasteHeight));
        Paste();
        return;
    }
    if (key == WXK_LEFT || key == WXK_RIGHT || key == WXK_UP || key == WXK_DOWN) {
        KeepCaretInView(32);
    }
    event.Skip();
}

void CMMSBodyEdit::OnChar(wxKeyEvent& event) {
    event.Skip();
    // A keystroke into the placeholder clears it first, as the focus does.
    const bool inserts = (event.GetUnicodeKey() >= WXK_SPACE && event.GetKeyCode() != WXK_DELETE) ||
                         event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
    if (inserts && !m_bEdited) OnSetfocus();
}

}  // namespace pellora
