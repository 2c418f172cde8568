#include "client/compose/mms_edit_dlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <ctime>

#include "client/compose/editor_buttons.h"
#include "client/compose/lms_phone_picture.h"
#include "client/compose/lms_text_rules.h"
#include "client/compose/lms_texts.h"
#include "client/compose/mms_body_edit.h"
#include "client/compose/mms_message_post.h"
#include "client/compose/mms_send_view.h"
#include "client/compose/mms_texts.h"
#include "client/send/pellora2_view.h"
#include "client/shell/main_frame.h"
#include "client/shell/shell_font.h"
#include "client/shell/web_page_dialog.h"
#include "platform/cp949.h"
#include "platform/settings.h"

namespace pellora {
namespace {

const wxColour kBack(195, 217, 245);
const wxColour kPlaceholderText(120, 120, 120);

constexpr int kResetTimerId = 1;
constexpr int kRepaintTimerId = 2;

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

// A CP949 text with CR LF line breaks as a control holds it.
wxString ToControl(const std::string& cp949Text) {
    return wxString::FromUTF8(cp949::ToUtf8(cp949::CrLfToLf(cp949Text)));
}

// A control's text as CP949 with CR LF line breaks.
std::string FromControl(const wxTextCtrl* edit) {
    return cp949::LfToCrLf(cp949::FromUtf8(edit->GetValue().utf8_string()));
}

void FocusAtEnd(wxTextCtrl* edit) {
    edit->SetFocus();
    const long end = edit->GetLastPosition();
    edit->SetInsertionPoint(end);
    edit->ShowPosition(end);
}

// The local time as "%Y%m%d%H%M%S".
std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

}  // namespace

CMMSEditDlg::CMMSEditDlg(MessageBoxService& boxes, FileChooser& chooser, MmsEditorServices services)
    : m_boxes(boxes),
      m_chooser(chooser),
      m_services(std::move(services)),
      m_resetTimer(this, kResetTimerId),
      m_repaintTimer(this, kRepaintTimerId) {}

CMMSEditDlg::~CMMSEditDlg() {
    m_resetTimer.Stop();
    m_repaintTimer.Stop();
    // Destroyed with its parent, without its close routine: the frame must not keep it.
    if (CMainFrame* frame = CMainFrame::Get(); frame && frame->m_pMMSEditDlg == this) {
        frame->m_pMMSEditDlg = nullptr;
    }
}

bool CMMSEditDlg::Create(wxWindow* parent) {
    if (!wxDialog::Create(parent, kTemplateId, Utf8(mms_texts::kCaption), wxDefaultPosition,
                          wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)) {
        return false;
    }
    SetFont(ShellFont());
    SetBackgroundColour(kBack);
    SetClientSize(DialogUnitsX(149), DialogUnitsY(439));
    BuildControls();
    OnInitDialog();
    return true;
}

void CMMSEditDlg::BuildControls() {
    const wxSize pictureSize(DialogUnitsX(149), DialogUnitsY(380));
    auto* picture = new LmsPhonePicture(this, pictureSize);
    const wxRect screen = LmsPhonePicture::ScreenArea(pictureSize);
    const int x = screen.x + 4;
    const int width = screen.width - 8;
    const int titleHeight = 26;
    const int counterHeight = 18;
    m_editTitle = new wxTextCtrl(picture, kTitleId, wxEmptyString, wxPoint(x, screen.y + 4),
                                 wxSize(width, titleHeight), wxBORDER_SIMPLE);
    m_editTitle->SetBackgroundColour(kBack);
    const int paneTop = screen.y + 4 + titleHeight + 6;
    const int paneHeight = screen.GetBottom() - 4 - counterHeight - 4 - paneTop;
    m_pView = new CMMSSendView(picture, wxPoint(x, paneTop), wxSize(width, paneHeight), m_boxes,
                               m_chooser, m_services.imageViewer);
    m_staticByteCount =
        new wxStaticText(picture, kByteCountId, Utf8(lms_texts::kCounterInitial),
                         wxPoint(x, paneTop + paneHeight + 4), wxSize(width, counterHeight),
                         wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_staticByteCount->SetBackgroundColour(kBack);
    m_staticByteCount->SetForegroundColour(*wxBLACK);

    AddEditorButtons(*this, pictureSize.GetHeight());

    // Neither Enter nor Esc closes the editor.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);

    m_editTitle->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        OnSetfocusTitle();
    });
    m_editTitle->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeTitle(); });
    m_editTitle->Bind(wxEVT_CHAR, &CMMSEditDlg::OnTitleChar, this);
    Bind(wxEVT_CHAR_HOOK, &CMMSEditDlg::OnKeyHook, this);
    Bind(wxEVT_PAINT, &CMMSEditDlg::OnPaint, this);
    Bind(wxEVT_TIMER, &CMMSEditDlg::OnResetTimer, this, kResetTimerId);
    Bind(wxEVT_TIMER, &CMMSEditDlg::OnRepaintTimer, this, kRepaintTimerId);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    auto onButton = [this](int id, void (CMMSEditDlg::*handler)()) {
        Bind(
            wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    onButton(kResetButtonId, &CMMSEditDlg::OnReset);
    onButton(kSaveButtonId, &CMMSEditDlg::OnSaveMessage);
    onButton(kLoadButtonId, &CMMSEditDlg::OnLoadMessage);
    onButton(kSpecialCharButtonId, &CMMSEditDlg::OnSpecialChar);
    onButton(kCancelButtonId, &CMMSEditDlg::OnClose);
}

void CMMSEditDlg::OnInitDialog() {
    m_pView->OnInitialUpdate();
    m_pView->SetOwner(this);
    // Docked at the main window's right edge, top aligned.
    if (CMainFrame* frame = CMainFrame::Get()) {
        const wxRect outer = frame->GetRect();
        Move(outer.GetX() + outer.GetWidth(), outer.GetY());
    }
    m_editTitle->SetFont(wxFont(wxFontInfo(12).FaceName("NanumGothic")));
    m_editTitle->ChangeValue(Utf8(lms_texts::kTitlePlaceholder));
    UpdateColours();
    if (CMainFrame* frame = CMainFrame::Get()) frame->m_pMMSEditDlg = this;
    m_resetTimer.StartOnce(kResetTimerMs);
}

// ---------------------------------------------------------------------------------------------
// Fields

std::string CMMSEditDlg::TitleText() const { return FromControl(m_editTitle); }
bool CMMSEditDlg::BodyEdited() const { return m_pView->m_editBody->m_bEdited; }
std::string CMMSEditDlg::BodyText() const { return FromControl(m_pView->m_editBody); }
std::array<PictureSlot, 3> CMMSEditDlg::PictureSlots() const { return m_pView->Slots().Slots(); }

void CMMSEditDlg::SetTitle(const std::string& cp949Text) {
    m_editTitle->ChangeValue(ToControl(cp949Text));
}

void CMMSEditDlg::ShowCount(std::size_t count) {
    m_staticByteCount->SetLabel(wxString::FromUTF8(LmsCounterText(count)));
}

std::string CMMSEditDlg::CounterText() const { return m_staticByteCount->GetLabel().utf8_string(); }

void CMMSEditDlg::PutMessage(const std::string& title, const std::string& body) {
    SetTitle(cp949::LfToCrLf(title));
    CutTitle();
    // The body's change notification counts it and cuts it to its limit.
    m_pView->m_editBody->SetValue(ToControl(cp949::LfToCrLf(body)));
}

void CMMSEditDlg::ClearBodyPlaceholder() {
    CMMSBodyEdit* body = m_pView->m_editBody;
    if (body->m_bEdited) return;
    body->ChangeValue(wxString());
    body->m_bEdited = true;
}

void CMMSEditDlg::SpecialCharClosed(ViewPopup* palette) {
    if (palette && m_pSpecialCharDlg == palette) m_pSpecialCharDlg = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Title, keys, colours, timers

void CMMSEditDlg::OnSetfocusTitle() {
    if (m_bTitleEdited) return;
    SetTitle({});
    m_bTitleEdited = true;
    UpdateColours();
}

void CMMSEditDlg::OnChangeTitle() {
    // The toolkit is still inside the change: the cut runs right after it.
    if (!CheckLmsText(TitleText(), kLmsTitleLimit).over || m_bTitleCutPending) return;
    m_bTitleCutPending = true;
    CallAfter([this] {
        m_bTitleCutPending = false;
        CutTitle();
    });
}

void CMMSEditDlg::CutTitle() {
    const LmsCheck check = CheckLmsText(TitleText(), kLmsTitleLimit);
    if (!check.over) return;
    SetTitle(check.cut);
    FocusAtEnd(m_editTitle);
}

void CMMSEditDlg::OnTitleChar(wxKeyEvent& event) {
    event.Skip();
    // A keystroke into the placeholder clears it first, as the focus does.
    if (event.GetUnicodeKey() >= WXK_SPACE && event.GetKeyCode() != WXK_DELETE) {
        OnSetfocusTitle();
    }
}

void CMMSEditDlg::OnKeyHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) return;
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && FindFocus() != m_pView->m_editBody) {
        return;
    }
    event.Skip();
}

void CMMSEditDlg::UpdateColours() {
    m_editTitle->SetForegroundColour(m_bTitleEdited ? *wxBLACK : kPlaceholderText);
    m_editTitle->Refresh();
}

void CMMSEditDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    m_repaintTimer.StartOnce(kRepaintTimerMs);
}

void CMMSEditDlg::OnResetTimer(wxTimerEvent&) {
    m_resetTimer.Stop();
    // The body stays as the pane set it.
    SetTitle(cp949::FromUtf8(lms_texts::kTitlePlaceholder));
    m_staticByteCount->SetLabel(Utf8(lms_texts::kCounterZero));
    m_bTitleEdited = false;
    UpdateColours();
}

void CMMSEditDlg::OnRepaintTimer(wxTimerEvent&) {
    m_repaintTimer.Stop();
    // The title and counter are drawn again as they stand.
    m_editTitle->Refresh();
    m_staticByteCount->Refresh();
}

void CMMSEditDlg::RepaintCompose() {
    if (m_pView) m_pView->RepaintAll();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void CMMSEditDlg::OnReset() {
    SetTitle(cp949::FromUtf8(lms_texts::kTitlePlaceholder));
    CMMSBodyEdit* body = m_pView->m_editBody;
    body->ChangeValue(Utf8(lms_texts::kBodyPlaceholder));
    m_staticByteCount->SetLabel(Utf8(lms_texts::kCounterZero));
    m_bTitleEdited = false;
    body->m_bEdited = false;
    m_pView->ResetImageSlots();
    UpdateColours();
}

bool CMMSEditDlg::LoggedIn() const { return m_pOwner && m_pOwner->State().m_bLogin; }

void CMMSEditDlg::ShowBox(const char* utf8, BoxIcon icon) {
    BoxRequest box;
    box.text = utf8;
    box.icon = icon;
    box.owner = "dialog";
    box.window = static_cast<wxWindow*>(this);
    m_boxes.Show(box);
}

void CMMSEditDlg::OnSaveMessage() {
    MmsSaveInput input;
    input.loggedIn = LoggedIn();
    input.titleEdited = m_bTitleEdited;
    input.title = TitleText();
    input.bodyEdited = BodyEdited();
    input.body = BodyText();
    input.slots = PictureSlots();
    const MmsSaveOutcome outcome =
        SaveMmsMessage(input, [this](const std::string& title, const std::string& body,
                                     const std::array<PictureSlot, 3>& slots) {
            wxBusyCursor busy;
            return PostMmsMessage(settings::ServiceHost(), settings::WebPort(),
                                  m_pOwner->State().m_strId, title, body, slots, Stamp());
        });
    ShowBox(MmsSaveText(outcome),
            outcome == MmsSaveOutcome::Saved ? BoxIcon::None : BoxIcon::Error);
}

void CMMSEditDlg::OnLoadMessage() {
    if (!LoggedIn()) {
        ShowBox(mms_texts::kNotLoggedIn, BoxIcon::Error);
        return;
    }
    if (!m_services.messageBox) return;
    if (!m_services.messageBox(*this)) return;
    m_pView->m_editBody->m_bEdited = true;
    m_bTitleEdited = true;
    UpdateColours();
    FocusAtEnd(m_pView->m_editBody);
}

void CMMSEditDlg::OnSpecialChar() {
    if (m_pSpecialCharDlg) {
        m_pSpecialCharDlg->BringToFront();
        return;
    }
    if (m_services.specialChars) m_pSpecialCharDlg = m_services.specialChars(*this);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void CMMSEditDlg::BringToFront() {
    Raise();
    SetFocus();
}

void CMMSEditDlg::OnClose() { DestroyPopup(); }

void CMMSEditDlg::DestroyPopup() {
    if (m_bClosing) return;
    m_bClosing = true;
    m_resetTimer.Stop();
    m_repaintTimer.Stop();
    if (CPellora2View* owner = m_pOwner) {
        m_pOwner = nullptr;
        owner->ResetToSms();
        owner->PopupClosed(this);
    }
    if (CMainFrame* frame = CMainFrame::Get(); frame && frame->m_pMMSEditDlg == this) {
        frame->m_pMMSEditDlg = nullptr;
    }
    Destroy();
}

}  // namespace pellora
