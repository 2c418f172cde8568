/*
 * Builds the main view panel and sends most of its events on to the rooms that own each concern.
 * The constructor checks the seams, makes the form's controls, the SMS text and the balance room,
 * binds every handler, then makes the send and import rooms and writes the initial form values to
 * the controls. Handlers and frame calls are one-line forwards to a room. The grid reset and row
 * deletion stay here, because both must keep the send list in step with what the grid shows.
 */
#include "client/view/pellora2_view.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <chrono>
#include <ctime>

#include "client/account/view_texts.h"
#include "client/recipients/recipient_grid.h"
#include "client/view/main_view_ids.h"
#include "client/view/send_setup.h"
#include "client/view/view_balance.h"
#include "client/view/view_form_controls.h"
#include "client/view/view_imports.h"
#include "client/view/view_send.h"
#include "client/view/view_sms_text.h"
#include "client/widgets/shell_font.h"
#include "platform/cp949.h"
#include "platform/required_service.h"
#include "platform/wx/readable_labels.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

// The view's parent, once every seam of services has been checked: a view without one is not
// made at all.
wxWindow* ParentWithSeams(wxWindow* parent, const MainViewServices& services) {
    // These checks sit in the wxPanel base's initializer, so they run before the MainViewForm base
    // dereferences services.clock and before any window is made.
    RequiredService(services.chooser, "MainViewServices::chooser");
    RequiredService(services.http, "MainViewServices::http");
    RequiredService(services.sockets, "MainViewServices::sockets");
    RequiredService(services.clock, "MainViewServices::clock");
    return parent;
}

}  // namespace

// Bases are made before members, so services.clock is still usable when MainViewForm is
// initialised, and m_services is moved only afterwards. m_http binds to the moved copy, which
// works because m_http is declared after m_services.
CPellora2View::CPellora2View(wxWindow* parent, SharedState& state, MessageBoxService& boxes,
                             MainViewServices services)
    : wxPanel(ParentWithSeams(parent, services), wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxTAB_TRAVERSAL | wxBORDER_NONE),
      MainViewForm(
          send_setup::Initial(std::chrono::system_clock::to_time_t(services.clock->Now()))),
      m_state(state),
      m_boxes(boxes),
      m_services(std::move(services)),
      m_http(*m_services.http) {
    SetFont(ShellFont());
    SetBackgroundColour(*wxWHITE);
    // The form's controls come first, because BindEvents and every room work on them.
    m_form = std::make_unique<ViewFormControls>(*this);
    m_form->Build();
    m_sms = std::make_unique<ViewSmsText>(*this, m_services.smsMessageBox);
    m_balance = std::make_unique<ViewBalance>(*this);
    // m_sms must exist here, because the key and char-hook handlers are bound straight to it.
    // m_send and m_imports are reached only when an event runs, so they can be made afterwards.
    BindEvents();
    m_send = std::make_unique<ViewSend>(*this, m_services);
    m_imports = std::make_unique<ViewImports>(*this, *m_services.chooser);
    // Runs after every room exists, because ResetGrid may call m_send.
    OnInitialUpdate();
    UseReadableLabels(*this);
}

CPellora2View::~CPellora2View() = default;

void CPellora2View::BindEvents() {
    // Wraps a handler that takes no arguments as a command-event handler bound to one control id.
    // The event object itself is ignored.
    auto on = [this](const wxEventTypeTag<wxCommandEvent>& type, int id,
                     void (CPellora2View::*handler)()) {
        Bind(
            type, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    on(wxEVT_BUTTON, view_id::kExcelFile, &CPellora2View::OnExcelFile);
    on(wxEVT_BUTTON, view_id::kTextFile, &CPellora2View::OnTextFile);
    on(wxEVT_BUTTON, view_id::kDirectInput, &CPellora2View::OnDirectInput);
    on(wxEVT_CHOICE, view_id::kSheetCombo, &CPellora2View::OnSelchangeSheet);
    on(wxEVT_CHOICE, view_id::kDelimiterCombo, &CPellora2View::OnSelchangeDelimiter);
    on(wxEVT_CHOICE, view_id::kReceiverCol, &CPellora2View::OnSelchangeReceiverColumn);
    on(wxEVT_BUTTON, view_id::kSaveMessage, &CPellora2View::OnSaveMessage);
    on(wxEVT_BUTTON, view_id::kLoadMessage, &CPellora2View::OnLoadMessage);
    on(wxEVT_BUTTON, view_id::kRefreshBalance, &CPellora2View::OnRefreshBalance);
    on(wxEVT_BUTTON, view_id::kCallbackManage, &CPellora2View::OnCallbackManage);
    on(wxEVT_BUTTON, view_id::kRejectRegister, &CPellora2View::OnRejectRegister);
    on(wxEVT_BUTTON, view_id::kSpecialChar, &CPellora2View::OnSpecialChar);
    on(wxEVT_RADIOBUTTON, view_id::kImmediate, &CPellora2View::OnImmediate);
    on(wxEVT_RADIOBUTTON, view_id::kReserved, &CPellora2View::OnReserved);
    on(wxEVT_CHECKBOX, view_id::kSplit, &CPellora2View::OnSplitSend);
    on(wxEVT_BUTTON, view_id::kResetSend, &CPellora2View::OnResetSend);
    on(wxEVT_BUTTON, view_id::kDeleteRow, &CPellora2View::OnDeleteRow);
    on(wxEVT_BUTTON, view_id::kPreview, &CPellora2View::OnPreviewSendData);
    on(wxEVT_BUTTON, view_id::kSend, &CPellora2View::OnSend);
    // Index n maps to one check box, and the lambda passes n + 1. For example, kCombine3 at n = 2
    // calls OnCombine(3).
    static constexpr int kCheckIds[4] = {view_id::kCombine1, view_id::kCombine2, view_id::kCombine3,
                                         view_id::kCombine4};
    for (int n = 0; n < 4; ++n) {
        Bind(
            wxEVT_CHECKBOX, [this, n](wxCommandEvent&) { OnCombine(n + 1); }, kCheckIds[n]);
    }
    // The toolkit reports a press of the radio already chosen as well: it switches (and
    // resets) all the same.
    for (wxRadioButton* radio : m_form->TypeRadios()) {
        radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnMessageType(); });
    }
    m_editMessage->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeMessage(); });
    m_editMessage->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        // Skip lets the text control's own focus handling run as well.
        event.Skip();
        OnSetfocusMessage();
    });
    m_editMessage->Bind(wxEVT_KEY_DOWN, &ViewSmsText::OnMessageKey, m_sms.get());
    // Bound on the panel, so the SMS room sees each key before the focused control does.
    Bind(wxEVT_CHAR_HOOK, &ViewSmsText::OnViewCharHook, m_sms.get());
    m_form->BindValueReads();
}

// Writes to the controls the values that send_setup::Initial gave the MainViewForm base, then
// enables the message box to match them.
void CPellora2View::OnInitialUpdate() {
    // The initial state (fonts, disabled options, first items, SMS) is the form's Initial().
    UpdateData(false);
    m_editMessage->Enable(m_bMessageEnabled);
    ResetGrid();
    Layout();
}

// save true reads the controls into the members; false writes the members to the controls.
void CPellora2View::UpdateData(bool save) { m_form->Exchange(save); }

std::string CPellora2View::MessageText() const { return m_sms->MessageText(); }

BoxResult CPellora2View::ShowBox(const std::string& text, BoxIcon icon, BoxButtons buttons) {
    BoxRequest box;
    box.text = text;
    box.icon = icon;
    box.buttons = buttons;
    box.owner = "view";
    // The box is owned by this panel's window, so it shows over the view.
    box.window = WxOwnerWindow::Of(this);
    return m_boxes.Show(box);
}

bool CPellora2View::CheckLogin() {
    // The login flag is read from the frame's shared state, not kept in the view.
    if (m_state.m_bLogin) return true;
    ShowBox(texts::kNotLoggedIn, BoxIcon::Error);
    return false;
}

// ---------------------------------------------------------------------------------------------
// The grid

void CPellora2View::ResetGrid() {
    // The grid's content is replaced: a preview it showed goes, and with it the messages not
    // yet sent, so that nothing is sent that the grid does not show.
    if (m_previewRows.Shown()) m_send->ClearSendList();
    // Afterwards the grid has one column and two rows: header row 0 reading " 번호 " on the header
    // colour, and row 1 numbered " 1".
    m_previewRows.Clear();
    GridModel& model = m_grid->Model();
    model.Clear();
    model.SetColumnCount(1);
    model.SetRowCount(2);
    // The grid model holds CP949 text, so the Korean header is converted. " 1" is ASCII and reads
    // the same either way.
    model.SetText(0, 0, cp949::FromUtf8(" 번호 "));
    model.SetBackground(0, 0, kHeaderBackground);
    model.SetText(1, 0, " 1");
    m_grid->SyncLayout();
}

void CPellora2View::OnDeleteRow() {
    int first = 0;
    int last = 0;
    // With no selection nothing changes. Otherwise first and last are inclusive, so rows 3 to 5
    // give a count of 3 to both calls below.
    if (!m_grid->SelectedModelRows(first, last)) return;
    // Rows of a preview take their messages out of the send list too.
    m_send->DropPreviewItems(first, last - first + 1);
    // The selected rows go; the numbers in column 0 stay as they were.
    m_grid->DeleteModelRows(first, last - first + 1);
    m_grid->Refresh();
}

// ---------------------------------------------------------------------------------------------
// The handlers and calls each room keeps

void CPellora2View::OnExcelFile() { m_imports->OnExcelFile(); }
void CPellora2View::OnTextFile() { m_imports->OnTextFile(); }
void CPellora2View::OnDirectInput() { m_imports->OnDirectInput(); }
void CPellora2View::OnSelchangeSheet() { m_imports->OnSelchangeSheet(); }
void CPellora2View::OnSelchangeDelimiter() { m_imports->OnSelchangeDelimiter(); }
void CPellora2View::OnSelchangeReceiverColumn() { m_imports->OnSelchangeReceiverColumn(); }
void CPellora2View::ImportAddressBookData(const std::string& numbers) {
    m_imports->ImportAddressBookData(numbers);
}
// m_imports is made last in the constructor, so a query that comes before then answers false
// instead of dereferencing null.
bool CPellora2View::ImportRunning() const { return m_imports && m_imports->ImportRunning(); }

void CPellora2View::OnChangeMessage() { m_sms->OnChangeMessage(); }
void CPellora2View::OnSetfocusMessage() { m_sms->OnSetfocusMessage(); }
void CPellora2View::OnSaveMessage() { m_sms->OnSaveMessage(); }
void CPellora2View::OnLoadMessage() { m_sms->OnLoadMessage(); }
void CPellora2View::PutSmsText(const std::string& cp949Text) { m_sms->PutSmsText(cp949Text); }
void CPellora2View::TypeIntoSmsText(const std::string& cp949Text) {
    m_sms->TypeIntoSmsText(cp949Text);
}

bool CPellora2View::HttpGet(const std::string& host, const std::string& object) {
    return m_balance->HttpGet(host, object);
}
void CPellora2View::OnRefreshBalance() { m_balance->OnRefreshBalance(); }
void CPellora2View::RefreshCallbackList() { m_balance->RefreshCallbackList(); }
void CPellora2View::ClearBalance() { m_balance->ClearBalance(); }
void CPellora2View::OnCallbackManage() { m_balance->OnCallbackManage(); }

void CPellora2View::OnPreviewSendData() { m_send->OnPreviewSendData(); }
void CPellora2View::OnSend() { m_send->OnSend(); }
// The run belongs to the send room and lives as long as it does.
SendRun& CPellora2View::Run() { return m_send->Run(); }

}  // namespace pellora
