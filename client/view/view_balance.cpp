/*
 * Fetches the account's balance page and callback-number page from the service host into the
 * view's shared reply buffer, then turns them into label text and list items. Every page read goes
 * through HttpGet, which also records whether the reply was cut at the read size, so the callback
 * parser is told when the list may be incomplete. Each server action first checks the login and
 * shows a server-trouble box when a read fails.
 */
#include "client/view/view_balance.h"

#include <wx/stattext.h>

#include <algorithm>

#include "client/account/balance_reply.h"
#include "client/account/callback_reply.h"
#include "client/account/view_pages.h"
#include "client/account/view_texts.h"
#include "client/view/callback_manage_dlg.h"
#include "client/view/pellora2_view.h"
#include "platform/http_client.h"
#include "platform/settings.h"
#include "platform/wx/wx_cp949.h"

namespace pellora {
namespace {

// A page is read up to this many bytes; a longer page sets m_bHttpReplyCut.
constexpr std::size_t kViewReadSize = 2048;

}  // namespace

bool ViewBalance::HttpGet(const std::string& host, const std::string& object) {
    const HttpGetResult result = m_view.Http().ReadPage(
        {host, settings::WebPort(), object, kViewReadSize}, m_view.m_strHttpReply);
    m_view.m_bHttpReplyCut = result.truncated;
    return result.ok;
}

void ViewBalance::OnRefreshBalance() {
    if (!m_view.CheckLogin()) return;
    if (!HttpGet(settings::ServiceHost(), BalancePage(m_view.State().m_strId))) {
        m_view.ShowBox(texts::kServerTrouble, BoxIcon::Error);
        return;
    }
    const BalanceLabels labels = ParseBalanceReply(m_view.m_strHttpReply);
    m_view.m_staticBalance->SetLabel(WxFromCp949(labels.balance));
    m_view.m_staticPrice->SetLabel(WxFromCp949(labels.price));
    m_view.m_staticCount->SetLabel(WxFromCp949(labels.count));
}

void ViewBalance::RefreshCallbackList() {
    if (!m_view.CheckLogin()) return;
    m_view.UpdateData(true);
    // The list is emptied before the read, so a failed read leaves it empty. The UpdateData(true)
    // before it keeps the user's other edits when the form is written back.
    m_view.m_comboCallback.Empty();
    m_view.UpdateData(false);
    if (!HttpGet(settings::ServiceHost(), CallbackListPage(m_view.State().m_strId))) {
        m_view.ShowBox(texts::kServerTrouble, BoxIcon::Error);
        return;
    }
    std::vector<std::string> numbers =
        ParseCallbackList(m_view.m_strHttpReply, m_view.m_bHttpReplyCut);
    // The list keeps its items sorted; nothing is chosen until the user chooses.
    std::sort(numbers.begin(), numbers.end());
    m_view.m_comboCallback.items = std::move(numbers);
    m_view.m_comboCallback.selection = -1;
    m_view.UpdateData(false);
}

void ViewBalance::ClearBalance() {
    m_view.m_staticPrice->SetLabel(wxString());
    m_view.m_staticCount->SetLabel(wxString());
    m_view.m_staticBalance->SetLabel(wxString());
    // The form is read first so that writing it back after emptying the list keeps the other
    // values the user has edited.
    m_view.UpdateData(true);
    m_view.m_comboCallback.Empty();
    m_view.UpdateData(false);
}

void ViewBalance::OnCallbackManage() {
    if (!m_view.CheckLogin()) return;
    CCallbackManageDlg dlg(&m_view);
    dlg.SetOwner(&m_view);
    dlg.ShowModal();
}

}  // namespace pellora
