/*
 * Member-information window: passes WebPageDialog its caption, layout and page, loads the page at
 * construction and reports its closing to the main frame.
 */
#include "client/shell/user_info_dlg.h"

#include "client/shell/main_frame.h"

namespace pellora {

namespace {
constexpr WebDialogLayout kLayout{328, 245, 223, 118, 228, 76, 15};
}

CUserInfoDlg::CUserInfoDlg(CMainFrame* owner)
    : WebPageDialog(owner, "회원정보수정", kLayout, WebPage::UserInfo) {
    ShowUserInfo();
}

void CUserInfoDlg::NotifyOwner() {
    if (m_pOwner) m_pOwner->UserInfoClosed(this);
}

}  // namespace pellora
