#pragma once
// The send workbench: the main view (form 101) that fills the main frame's view area.

#include <wx/eventfilter.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/send/main_view_form.h"
#include "client/send/main_view_host.h"
#include "client/send/send_build_input.h"
#include "client/send/send_preview_rows.h"
#include "client/send/send_row_item.h"
#include "client/send/text_line_reader.h"
#include "client/send/view_popup.h"
#include "client/shell/main_view_link.h"
#include "client/shell/shared_state.h"
#include "platform/message_box.h"
#include "platform/ui_seams.h"

class wxButton;
class wxChoice;
class wxCheckBox;
class wxGauge;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;
class wxTimerEvent;

namespace pellora {

class ImportWorker;
class RecipientGrid;
class ReserveDatePicker;
class SendListBuilder;
class SendRun;
class ViewSendLink;
struct ImportTarget;
struct WorkbookMembers;

/// The main view: the recipient grid, the SMS text, the send options, the balance labels and
/// the buttons of every step of a send. Its form values and control states are the
/// MainViewForm it derives from; UpdateData exchanges them with the controls.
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
    SendRun& Run() { return *m_sendRun; }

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
    // A drop-down list and the form state it shows.
    struct ComboLink {
        ComboState MainViewForm::*state;
        wxChoice* control;
        std::vector<std::string> shown;  // the items last written to the control
    };

    void BuildControls();
    void BindEvents();
    void OnInitialUpdate();
    void DestroyEditor(ViewPopup*& editor);
    void OpenEditor(ViewPopup*& editor, const ViewPopupFactory& factory);
    void SwitchType(int type);
    void ShowLabelText(wxStaticText* label, const std::string& cp949Text);
    // The imports' view of the grid, the form, the boxes and the import progress bar.
    ImportTarget MakeImportTarget();
    // A new import of the files the user chose, replacing the last one; null while one runs.
    struct ImportSession;
    ImportSession* NewImportSession();
    // The workbook members the Excel import reads and writes.
    WorkbookMembers Workbook();
    bool CheckLogin();
    void OnMessageKey(wxKeyEvent& event);
    void OnViewCharHook(wxKeyEvent& event);
    void CutMessage();
    void MakeSend();
    void OnTimer(wxTimerEvent& event);
    void DropPreviewItems(int firstRow, int count);
    // Every message of the send list leaves it (the preview that showed them is gone).
    void ClearSendList();
    // The form's values as the send-list build reads them.
    SendBuildForm BuildForm();
    // The next step of a build that gives the event loop back between its steps, and its end.
    void ContinueBuild();
    void EndBuild();

    SharedState& m_state;
    MessageBoxService& m_boxes;
    MainViewServices m_services;
    HttpClient& m_http;
    FileChooser& m_chooser;  // the open-file dialogs of the imports

    std::vector<ComboLink> m_combos;
    wxRadioButton* m_radioImmediate = nullptr;
    wxRadioButton* m_radioReserved = nullptr;
    std::array<wxRadioButton*, 3> m_radioType{};
    wxCheckBox* m_checkSplit = nullptr;
    std::array<wxCheckBox*, 4> m_checkCombine{};
    wxCheckBox* m_checkDedupe = nullptr;
    wxCheckBox* m_checkOwnReject = nullptr;
    wxTextCtrl* m_editSheetName = nullptr;
    wxTextCtrl* m_editDelimiter = nullptr;
    wxTextCtrl* m_editSendFrom = nullptr;
    wxTextCtrl* m_editSendTo = nullptr;
    bool m_bCutPending = false;  // a cut back to the limit is on its way

    // The send.
    std::unique_ptr<ViewSendLink> m_sendLink;
    std::unique_ptr<SendListBuilder> m_sendBuilder;
    std::unique_ptr<SendRun> m_sendRun;

    // The Excel and text imports: the last one and the worker that reads their files.
    std::unique_ptr<ImportSession> m_import;
    std::unique_ptr<ImportWorker> m_importWorker;
    std::unique_ptr<wxEventFilter> m_buildHold;  // holds the window's input while a build runs
    // The next step of a build comes by this timer, so that the toolkit's own events (paint,
    // timers, sockets) run between the steps.
    static constexpr int kBuildTimer = 39;
    wxTimer m_buildTimer{this, kBuildTimer};
};

}  // namespace pellora
