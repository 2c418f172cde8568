/*
 * Builds the notice window on WebPageDialog with a fixed layout and loads its page from the
 * constructor.
 */
#include "client/shell/notice_dlg.h"

#include "client/shell/main_frame.h"

namespace pellora {

namespace {
constexpr WebDialogLayout kLayout{328, 245, 228, 134, 231, 53, 14};
}

CNoticeDlg::CNoticeDlg(CMainFrame* owner)
    : WebPageDialog(owner, "공지사항", kLayout, WebPage::Notice) {
    ShowNotice();
}

void CNoticeDlg::NotifyOwner() {
    // With no owner, the frame is not told.
    if (m_pOwner) m_pOwner->NoticeClosed(this);
}

}  // namespace pellora
