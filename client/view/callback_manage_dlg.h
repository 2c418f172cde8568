#pragma once
// The callback-number dialog: the registered numbers with their dates, deleting ticked ones.

#include <wx/dialog.h>

#include <string>

class wxListCtrl;

namespace pellora {

class CPellora2View;
class HttpClient;

/// "회신번호관리": lists the user's callback numbers and deletes ticked ones on the server.
class CCallbackManageDlg : public wxDialog {
  public:
    /// The dialog (template 272) with parent as its window parent; call SetOwner before
    /// ShowModal.
    explicit CCallbackManageDlg(wxWindow* parent);

    /// The main view that opened the dialog (not owned).
    void SetOwner(CPellora2View* owner) { m_pOwner = owner; }

    /// Sets up the list and loads it (once), then runs the dialog.
    int ShowModal() override;
    /// Gives the list its check boxes and two columns, then LoadNumbers.
    void OnInitDialog();

    /// Empties the list and fills it from the detail page, the reply's pairs in reverse order.
    void LoadNumbers();
    /// 삭제: asks about every ticked row and deletes the confirmed numbers.
    void OnDelete();
    /// 닫기 and the close box: the owner reloads its callback list, the dialog ends.
    void OnCancel();

    /// The page read of the dialog: GETs object through http into reply; false when no
    /// response arrived or the status was 400 or more. cut tells whether the reply passed the
    /// cap.
    static bool HttpGet(HttpClient& http, const std::string& host, const std::string& object,
                        std::string& reply, bool* cut = nullptr);
    /// Sends a request and reads its reply to the end, discarding it; false as HttpGet.
    static bool HttpRequest(HttpClient& http, const std::string& host, const std::string& object);

    /// The list of numbers (column 0 "회신번호", column 1 "등록일").
    wxListCtrl* List() const { return m_list; }

  private:
    CPellora2View* m_pOwner = nullptr;
    wxListCtrl* m_list = nullptr;
};

}  // namespace pellora
