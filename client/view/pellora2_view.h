#pragma once
// The send workbench: the main view (form 101) that fills the main frame's view area.

#include <wx/panel.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/form/main_view_form.h"
#include "client/recipients/text_line_reader.h"
#include "client/sending/send_build_input.h"
#include "client/sending/send_preview_rows.h"
#include "client/sending/send_row_item.h"
#include "client/shell/main_view_link.h"
#include "client/shell/shared_state.h"
#include "client/view/main_view_host.h"
#include "client/view/main_view_services.h"
#include "platform/message_box.h"
#include "platform/ui_seams.h"

class wxButton;
class wxGauge;
class wxKeyEvent;
class wxStaticText;
class wxTextCtrl;

namespace pellora {

class RecipientGrid;
class ReserveDatePicker;
class SendRun;
class ViewBalance;
class ViewFormControls;
class ViewImports;
class ViewSend;
class ViewSmsText;

/// The main view: the recipient grid, the SMS text, the send options, the balance labels and
/// the buttons of every step of a send. Its form values and control states are the
/// MainViewForm it derives from; UpdateData exchanges them with the controls. The view keeps
/// the message types, the reset and the row deletion; its rooms keep the rest, each of one
/// concern: the form's controls (ViewFormControls), the imports (ViewImports), the send
/// (ViewSend), the SMS text (ViewSmsText), the balance and callback numbers (ViewBalance).
class CPellora2View : public wxPanel,
                      public MainViewLink,
                      public MainViewForm,
                      public MainViewHost {
  public:
    /// The view as a child of parent (the main frame), reading the frame's shared state and
    /// showing its boxes through boxes; runs the initial update. Throws std::invalid_argument
    /// when services lack a seam (chooser, http, sockets, clock).
    CPellora2View(wxWindow* parent, SharedState& state, MessageBoxService& boxes,
                  MainViewServices services);
    ~CPellora2View() override;

    // Calls of the main frame.
    void OnRefreshBalance() override;
    void RefreshCallbackList() override;
    void ClearBalance() override;
    void ImportAddressBookData(const std::string& numbers) override;
    void ResetToSms() override;
    void RepaintCompose() override;
    void CloseEditors() override;

    /// 전송초기화, also the end of every message-type switch.
    void OnResetSend();
    /// The grid back to its empty layout.
    void ResetGrid();

    // The windows the view opens reach it through MainViewHost.
    wxWindow& Window() override { return *this; }
    SharedState& State() override { return m_state; }
    MessageBoxService& Boxes() override { return m_boxes; }
    HttpClient& Http() override { return m_http; }
    void PutSmsText(const std::string& cp949Text) override;
    void TypeIntoSmsText(const std::string& cp949Text) override;
    /// A popup's close routine: clears the view's pointer to it.
    void PopupClosed(ViewPopup* popup) override;

    /// Writes the members to the controls (save false) or reads the controls into them.
    void UpdateData(bool save);

    // Handlers of the form's controls.
    void OnExcelFile();
    void OnTextFile();
    void OnDirectInput();
    void OnSelchangeSheet();
    void OnSelchangeDelimiter();
    void OnSelchangeReceiverColumn();
    void OnChangeMessage();
    void OnSetfocusMessage();
    void OnSaveMessage();
    void OnLoadMessage();
    void OnCallbackManage();
    void OnRejectRegister();
    void OnSpecialChar();
    void OnImmediate();
    void OnReserved();
    void OnSplitSend();
    void OnCombine(int n);
    void OnMessageType();
    void OnDeleteRow();
    void OnPreviewSendData();
    void OnSend();

    /// The page read of the view: GETs object from host into m_strHttpReply; false when no
    /// response arrived or the status was 400 or more.
    bool HttpGet(const std::string& host, const std::string& object);

    /// Shows a box owned by the view (caption "알림").
    BoxResult ShowBox(const std::string& text, BoxIcon icon, BoxButtons buttons = BoxButtons::Ok);
    /// Whether the user is logged in; the box "로그인이 되어 있지 않습니다." when not.
    bool CheckLogin();

    /// The SMS text as CP949 with CR LF line breaks.
    std::string MessageText() const;

    // Controls other parts use.
    RecipientGrid* m_grid = nullptr;                ///< control 1042
    wxTextCtrl* m_editMessage = nullptr;            ///< control 1047
    wxStaticText* m_staticByteCount = nullptr;      ///< control 1034
    wxStaticText* m_staticBalance = nullptr;        ///< control 1043
    wxStaticText* m_staticPrice = nullptr;          ///< control 1044
    wxStaticText* m_staticCount = nullptr;          ///< control 1045
    wxGauge* m_progressImport = nullptr;            ///< control 1029
    wxGauge* m_progressSend = nullptr;              ///< control 1040
    wxButton* m_btnPreview = nullptr;               ///< control 1031
    wxButton* m_btnSend = nullptr;                  ///< control 1036
    ReserveDatePicker* m_ctlReserveDate = nullptr;  ///< control 1025
    wxTextCtrl* m_editSplitCount = nullptr;         ///< control 1006

    // Send list and run.
    std::deque<std::unique_ptr<CSendRowItem>> m_listSend;  ///< the built send list
    bool m_bCombined = false;                              ///< the list used placeholders
    int m_nEstimatedBytes = 0;
    int m_nImageCount = 0;
    /// The preview rows the grid shows (none once its content is replaced or reset).
    PreviewRows m_previewRows;

    /// The send run of 전송하기 (the send connection lives in it).
    SendRun& Run();

    // Open modeless windows (not owned).
    ViewPopup* m_pLMSEditDlg = nullptr;
    ViewPopup* m_pMMSEditDlg = nullptr;
    ViewPopup* m_pSpecialCharDlg = nullptr;

    // Imports.
    std::deque<std::unique_ptr<CTextLineItem>> m_listLines;
    std::array<std::string, 20> m_aSheetNames;
    int m_nSheetCount = 0;
    int m_nSheet = 0;
    std::string m_strWorkbookPath;
    std::string m_strWorkbookName;
    std::string m_strTextFileName;
    int m_nReceiverCol = -1;

    /// True while an Excel or text import is reading its file (the window is held as a modal
    /// dialog holds it) or running its next step.
    bool ImportRunning() const;

    /// The last page read (CP949) and whether it was cut at the reply cap.
    std::string m_strHttpReply;
    bool m_bHttpReplyCut = false;

  private:
    void BindEvents();
    void OnInitialUpdate();
    void DestroyEditor(ViewPopup*& editor);
    void OpenEditor(ViewPopup*& editor, const ViewPopupFactory& factory);
    void SwitchType(int type);

    SharedState& m_state;
    MessageBoxService& m_boxes;
    MainViewServices m_services;
    HttpClient& m_http;

    // The rooms, made in this order (the form's controls first: the others work on them).
    std::unique_ptr<ViewFormControls> m_form;
    std::unique_ptr<ViewSmsText> m_sms;
    std::unique_ptr<ViewBalance> m_balance;
    std::unique_ptr<ViewSend> m_send;
    std::unique_ptr<ViewImports> m_imports;
};

}  // namespace pellora
