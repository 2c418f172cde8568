#pragma once
// The address book's group tree (control 1058): a tree in which no item is selected until the
// user or the manager selects one.

#include <wx/treectrl.h>

namespace pellora {

/// A tree without the toolkit's habit of selecting its root by itself when nothing is
/// selected (that selection would make the root current and a first click on it do nothing).
class CAddrGroupTree : public wxTreeCtrl {
  public:
    /// The tree with the given style.
    CAddrGroupTree(wxWindow* parent, wxWindowID id, const wxSize& size, long style);

    wxTreeItemId GetSelection() const override;
    void OnInternalIdle() override;

  private:
    bool m_bInIdle = false;
};

}  // namespace pellora
