/*
 * Builds the manager on the stack, so it is destroyed once ShowModal returns.
 */
#include "client/addressbook/addr_book_runner.h"

#include "client/addressbook/addr_book_dlg.h"

namespace pellora {

void RunAddressBook(wxWindow* owner, SharedState& state, MessageBoxService& boxes,
                    HttpClient& http) {
    CAddrBookDlg dlg(owner, state, boxes, http);
    dlg.ShowModal();
}

}  // namespace pellora
