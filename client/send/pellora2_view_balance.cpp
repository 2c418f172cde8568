// The main view's balance, unit prices and callback numbers.
#include <wx/stattext.h>

#include <algorithm>

#include "client/send/balance_reply.h"
#include "client/send/callback_manage_dlg.h"
#include "client/send/callback_reply.h"
#include "client/send/pellora2_view.h"
#include "client/send/view_pages.h"
#include "client/send/view_texts.h"
#include "platform/http_client.h"
#include "platform/settings.h"

namespace pellora {
namespace {

// Every page read of the view asks for this size. HttpGet stores the read's truncated flag so a
// caller can tell that the reply was cut.
constexpr std::size_t kViewReadSize = 2048;

}  // namespace

// The results land in members, not in the return value: the reply text goes to m_strHttpReply and
// the cut flag to m_bHttpReplyCut. A caller parses them before the next read. The port always
// comes from the web-port setting.
bool CPellora2View::HttpGet(const std::string& host, const std::string& object) {
    const HttpGetResult result =
        m_http.ReadPage({host, settings::WebPort(), object, kViewReadSize}, m_strHttpReply);
    m_bHttpReplyCut = result.truncated;
    return result.ok;
}

void CPellora2View::OnRefreshBalance() {
    if (!CheckLogin()) return;
    if (!HttpGet(settings::ServiceHost(), BalancePage(m_state.m_strId))) {
        ShowBox(texts::kServerTrouble, BoxIcon::Error);
        return;
    }
    // The three labels are set from one parsed reply. When the read fails, they keep their earlier
    // text.
    const BalanceLabels labels = ParseBalanceReply(m_strHttpReply);
    ShowLabelText(m_staticBalance, labels.balance);
    ShowLabelText(m_staticPrice, labels.price);
    ShowLabelText(m_staticCount, labels.count);
}

void CPellora2View::RefreshCallbackList() {
    if (!CheckLogin()) return;
    // The save first pulls the user's current control values into the form, so emptying the list
    // and writing back keeps other edits. The list is emptied before the read, so a failed read
    // leaves it empty.
    UpdateData(true);
    m_comboCallback.Empty();
    UpdateData(false);
    if (!HttpGet(settings::ServiceHost(), CallbackListPage(m_state.m_strId))) {
        ShowBox(texts::kServerTrouble, BoxIcon::Error);
        return;
    }
    // The cut flag goes along with the reply, so the parse can treat a reply cut at the read size
    // differently.
    std::vector<std::string> numbers = ParseCallbackList(m_strHttpReply, m_bHttpReplyCut);
    // The list keeps its items sorted; nothing is chosen until the user chooses.
    std::sort(numbers.begin(), numbers.end());
    m_comboCallback.items = std::move(numbers);
    m_comboCallback.selection = -1;
    UpdateData(false);
}

// Needs no login and reads nothing. It uses the same save, empty and write order as
// RefreshCallbackList.
void CPellora2View::ClearBalance() {
    ShowLabelText(m_staticPrice, "");
    ShowLabelText(m_staticCount, "");
    ShowLabelText(m_staticBalance, "");
    UpdateData(true);
    m_comboCallback.Empty();
    UpdateData(false);
}

void CPellora2View::OnCallbackManage() {
    if (!CheckLogin()) return;
    // The dialog is modal, so this call returns only after the user closes it.
    CCallbackManageDlg dlg(this);
    dlg.SetOwner(this);
    dlg.ShowModal();
}

}  // namespace pellora
