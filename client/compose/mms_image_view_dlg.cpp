#include "client/compose/mms_image_view_dlg.h"

#include <algorithm>

#include "client/compose/picture_statics.h"
#include "platform/ui_trace.h"

namespace pellora {
namespace {

/// Pixels per dialog unit of template 297 (its font gives 2 in both directions).
constexpr int kUnit = 2;
/// The template's client area and its black-frame static 1061 at (0, 0), in dialog units.
constexpr int kClientWidthUnits = 205;
constexpr int kClientHeightUnits = 126;
constexpr int kPictureWidthUnits = 205;
constexpr int kPictureHeightUnits = 125;

}  // namespace

CMMSImageViewDlg::CMMSImageViewDlg(wxWindow* parent)
    : CScrollingDialog(parent, kTemplateId, wxString::FromUTF8(":::: MMS 이미지보기")) {
    SetClientSize(kClientWidthUnits * kUnit, kClientHeightUnits * kUnit);
    m_wndPicture = new CPictureStatic3(ContentArea(), kPictureId, wxPoint(0, 0));
    m_wndPicture->SetSize(kPictureWidthUnits * kUnit, kPictureHeightUnits * kUnit);
    // Enter and Esc close the window, as the close box does.
    Bind(wxEVT_CHAR_HOOK, &CMMSImageViewDlg::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        if (IsModal()) {
            EndModal(wxID_CANCEL);
        } else {
            Hide();
        }
    });
}

CMMSImageViewDlg::~CMMSImageViewDlg() {
    if (m_wndPicture) m_wndPicture->Stop();
}

bool CMMSImageViewDlg::OnInitDialog() {
    if (m_initialised) return true;
    m_initialised = true;
    CScrollingDialog::OnInitDialog();
    m_rcTemplateClient = wxRect(wxPoint(0, 0), GetClientSize());
    const int w = m_rcTemplateClient.width;
    const int h = m_rcTemplateClient.height;
    if (m_wndPicture->LoadFile(m_strImagePath)) {
        m_sizeImage = m_wndPicture->GetSize();
        // Both are sizes of the whole window, frame included.
        if (m_sizeImage.cx > 2 * w && m_sizeImage.cy > 2 * h) {
            SetSize(2 * w, 2 * h);
        } else {
            SetSize(w, h);
        }
        m_wndPicture->SetSize(0, 0, m_sizeImage.cx, m_sizeImage.cy);
        m_wndPicture->Draw();
    }
    OnGetMinMaxInfo();
    PrepareScroll(m_wndPicture->GetClientSize());
    return true;
}

void CMMSImageViewDlg::OnGetMinMaxInfo() {
    // Never smaller than the template's client area. Never larger than the picture and the
    // scroll bars, but not below the minimum; after a failed load there is no picture size and
    // no maximum.
    const wxSize minimum = m_rcTemplateClient.GetSize();
    wxSize maximum = wxDefaultSize;
    if (m_sizeImage.cx > 0 && m_sizeImage.cy > 0) {
        const wxSize bars = ScrollBarSize();
        maximum = wxSize(std::max(m_sizeImage.cx + bars.x, minimum.x),
                         std::max(m_sizeImage.cy + bars.y, minimum.y));
    }
    SetSizeHints(minimum, maximum);
}

int CMMSImageViewDlg::ShowModal() {
    OnInitDialog();
    ui_trace::Window(GetTitle().utf8_string());
    return CScrollingDialog::ShowModal();
}

void CMMSImageViewDlg::EndModal(int retCode) {
    m_wndPicture->Stop();
    CScrollingDialog::EndModal(retCode);
}

void CMMSImageViewDlg::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        if (IsModal()) EndModal(wxID_OK);
        return;
    }
    if (key == WXK_ESCAPE) {
        if (IsModal()) EndModal(wxID_CANCEL);
        return;
    }
    event.Skip();
}

}  // namespace pellora
