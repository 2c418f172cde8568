#include "client/addressbook/addr_group_tree.h"

namespace pellora {

CAddrGroupTree::CAddrGroupTree(wxWindow* parent, wxWindowID id, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, wxDefaultPosition, size, style) {}

wxTreeItemId CAddrGroupTree::GetSelection() const {
    const wxTreeItemId selected = wxTreeCtrl::GetSelection();
    // The toolkit's idle time selects the root when it finds nothing selected; during it the
    // root stands for the missing selection, so it leaves the tree as it is.
    if (m_bInIdle && !selected.IsOk()) return GetRootItem();
    return selected;
}

void CAddrGroupTree::OnInternalIdle() {
    m_bInIdle = true;
    wxTreeCtrl::OnInternalIdle();
    m_bInIdle = false;
}

}  // namespace pellora
