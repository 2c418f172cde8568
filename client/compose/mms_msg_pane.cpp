/*
 * Builds the scrolling pane of one saved-box slot: three picture controls stacked 148 pixels apart
 * and a multiline content edit below them, all on white with the hand cursor. A double click on
 * any picture or on the edit reports the pane's slot to the owning box through SelectItem.
 * OnInitialUpdate creates those controls, so it has to run before ShowPlaceholder, ShowPicture,
 * ShowText, ClearText or Text, which use them directly. ShowText sizes the edit and the scroll
 * total from MmsMsgPaneHeightsFor; for example, three lines give 16 * 3 + 460 = 508 for both, and
 * an empty text gives an edit of 560 and a total of 1004.
 */
#include "client/compose/mms_msg_pane.h"

#include "client/compose/mms_msg_box_dlg.h"
#include "client/compose/mms_msg_pane_layout.h"
#include "client/compose/picture_resources.h"
#include "client/compose/picture_statics.h"
#include "client/widgets/edit_dblclk.h"
#include "client/widgets/hand_cursor_edit.h"

namespace pellora {

CViewMMSRMsgScroll::CViewMMSRMsgScroll(wxWindow* parent, const wxPoint& pos, int slot)
    : wxScrolledWindow(parent, wxID_ANY, pos, wxSize(kMmsMsgPaneWidth, kMmsMsgPaneHeight),
                       wxVSCROLL | wxBORDER_NONE),
      m_slot(slot) {
    SetBackgroundColour(*wxWHITE);
    SetCursor(EditHandCursor());
    // Every cursor query on the pane is answered with the hand cursor, so the toolkit cannot
    // switch the pane back to another cursor.
    Bind(wxEVT_SET_CURSOR, [](wxSetCursorEvent& event) { event.SetCursor(EditHandCursor()); });
}

CViewMMSRMsgScroll::~CViewMMSRMsgScroll() {
    for (CPictureStatic2* picture : m_pPicture) {
        // The pictures exist only after OnInitialUpdate; a pane destroyed before that call still
        // has null entries here.
        if (picture) picture->Stop();
    }
}

void CViewMMSRMsgScroll::OnInitialUpdate() {
    // Vertical scrolling in pixels, none across.
    SetScrollRate(0, 1);
    // Until the first ShowText, the scroll total stays at 1000, the first total the edit's bottom
    // is built to.
    SetVirtualSize(0, kMmsMsgPaneFirstTotal);
    for (std::size_t k = 0; k < m_pPicture.size(); ++k) {
        auto* picture = new CPictureStatic2(this, wxID_ANY,
                                            wxPoint(0, static_cast<int>(k) * kMmsMsgPictureStep));
        picture->SetWindowStyleFlag(picture->GetWindowStyleFlag() | wxBORDER_SIMPLE);
        picture->SetCursor(EditHandCursor());
        picture->Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent&) { Choose(); });
        m_pPicture[k] = picture;
        ShowPlaceholder(static_cast<int>(k));
    }
    m_pEdit = new CHandCursorEdit(this, wxID_ANY, wxString::FromUTF8(kPlaceholder),
                                  wxPoint(0, kMmsMsgEditTop),
                                  wxSize(kMmsMsgEditWidth, kMmsMsgPaneFirstTotal - kMmsMsgEditTop),
                                  wxTE_MULTILINE | wxTE_PROCESS_ENTER | wxBORDER_SIMPLE);
    // Multiline edits of this toolkit take no length limit; a shown text is at most 3999
    // bytes.
    m_pEdit->SetFont(wxFont(wxFontInfo(kFontPoints).FaceName("NanumGothic")));
    // The binding is on the pane, so the check on the event object keeps other controls' double
    // clicks from choosing the slot.
    Bind(EVT_EN_EDIT_DBLCLK, [this](wxCommandEvent& event) {
        if (event.GetEventObject() == m_pEdit) Choose();
    });
}

void CViewMMSRMsgScroll::Choose() {
    // Without an owner, a double click does nothing.
    if (m_pOwner) m_pOwner->SelectItem(m_slot);
}

void CViewMMSRMsgScroll::ShowPlaceholder(int k) {
    CPictureStatic2* picture = m_pPicture[static_cast<std::size_t>(k)];
    picture->LoadFromResource(kMmsPlaceholderName, kMmsPlaceholderType);
    picture->SetBkColor(*wxWHITE);
    picture->Draw();
}

bool CViewMMSRMsgScroll::ShowPicture(int k, const std::string& path) {
    CPictureStatic2* picture = m_pPicture[static_cast<std::size_t>(k)];
    const bool loaded = picture->LoadFile(path);
    if (!loaded) {
        // A file that does not load leaves the placeholder shown instead of a broken picture.
        ShowPlaceholder(k);
        return false;
    }
    picture->SetBkColor(*wxWHITE);
    picture->Draw();
    return true;
}

void CViewMMSRMsgScroll::ShowText(const wxString& text) {
    m_pEdit->ChangeValue(text);
    const MmsMsgPaneHeights heights =
        MmsMsgPaneHeightsFor(text.empty(), m_pEdit->GetNumberOfLines());
    m_pEdit->SetSize(wxSize(kMmsMsgEditWidth, heights.edit));
    SetVirtualSize(0, heights.total);
    // Each new text starts at the top of the pane.
    Scroll(0, 0);
}

void CViewMMSRMsgScroll::ClearText() { m_pEdit->ChangeValue(wxString()); }

wxString CViewMMSRMsgScroll::Text() const { return m_pEdit->GetValue(); }

int CViewMMSRMsgScroll::ScrollTotal() const { return GetVirtualSize().GetHeight(); }

}  // namespace pellora
