#include "client/addressbook/addr_book_runner.h"

#include "client/addressbook/addr_book_dlg.h"
#include "client/shell/main_frame.h"

namespace pellora {

void RunAddressBook(CMainFrame& frame) {
    CAddrBookDlg dlg(&frame, frame, frame.Boxes(), &frame.Http());
    dlg.ShowModal();
}

}  // namespace pellora
