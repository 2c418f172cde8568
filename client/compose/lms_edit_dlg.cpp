#include "client/compose/lms_edit_dlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/compose/editor_buttons.h"
#include "client/compose/lms_message_post.h"
#include "client/compose/lms_phone_picture.h"
#include "client/compose/lms_texts.h"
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

}  // namespace

CLMSEditDlg::CLMSEditDlg(MessageBoxService& boxes, LmsEditorServices services)
    : m_boxes(boxes),
      m_services(std::move(services)),
      m_model(*this),
      m_resetTimer(this, kResetTimerId),
      m_repaintTimer(this, kRepaintTimerId) {}

CLMSEditDlg::~CLMSEditDlg() {
    m_resetTimer.Stop();
    m_repaintTimer.Stop();
    // Destroyed with its parent, without its close routine: the frame must not keep it.
    if (CMainFrame* frame = CMainFrame::Get(); frame && frame->m_pLMSEditDlg == this) {
        frame->m_pLMSEditDlg = nullptr;
    }
}

bool CLMSEditDlg::Create(wxWindow* parent) {
    if (!wxDialog::Create(parent, kTemplateId, Utf8(lms_texts::kCaption), wxDefaultPosition,
                          wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)) {
        return false;
    }
    SetFont(ShellFont());
    SetBackgroundColour(kBack);
    SetClientSize(DialogUnitsX(149), DialogUnitsY(309));
    BuildControls();
    OnInitDialog();
    return true;
}

void CLMSEditDlg::BuildControls() {
    const wxSize pictureSize(DialogUnitsX(149), DialogUnitsY(253));
    auto* picture = new LmsPhonePicture(this, pictureSize);
    const wxRect screen = LmsPhonePicture::ScreenArea(pictureSize);
    const int x = screen.x + 4;
    const int width = screen.width - 8;
    const int titleHeight = 26;
    const int counterHeight = 18;
    m_editTitle = new wxTextCtrl(picture, kTitleId, wxEmptyString, wxPoint(x, screen.y + 4),
                                 wxSize(width, titleHeight), wxBORDER_SIMPLE);
    const int bodyTop = screen.y + 4 + titleHeight + 6;
    const int bodyHeight = screen.GetBottom() - 4 - counterHeight - 4 - bodyTop;
    m_editBody =
        new wxTextCtrl(picture, kBodyId, wxEmptyString, wxPoint(x, bodyTop),
                       wxSize(width, bodyHeight), wxTE_MULTILINE | wxVSCROLL | wxBORDER_SIMPLE);
    m_staticByteCount =
        new wxStaticText(picture, kByteCountId, Utf8(lms_texts::kCounterInitial),
                         wxPoint(x, bodyTop + bodyHeight + 4), wxSize(width, counterHeight),
                         wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_staticByteCount->SetBackgroundColour(kBack);
    m_staticByteCount->SetForegroundColour(*wxBLACK);
    for (wxTextCtrl* edit : {m_editTitle, m_editBody}) edit->SetBackgroundColour(kBack);

    AddEditorButtons(*this, pictureSize.GetHeight());

    // Neither Enter nor Esc closes the editor.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);

    m_editTitle->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        m_model.OnSetfocusTitle();
        UpdateColours();
    });
    m_editBody->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        m_model.OnSetfocusBody();
        UpdateColours();
    });
    m_editTitle->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeTitle(); });
    m_editBody->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeBody(); });
    m_editTitle->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) { OnEditChar(event, true); });
    m_editBody->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) { OnEditChar(event, false); });
    Bind(wxEVT_CHAR_HOOK, &CLMSEditDlg::OnKeyHook, this);
    Bind(wxEVT_PAINT, &CLMSEditDlg::OnPaint, this);
    Bind(wxEVT_TIMER, &CLMSEditDlg::OnResetTimer, this, kResetTimerId);
    Bind(wxEVT_TIMER, &CLMSEditDlg::OnRepaintTimer, this, kRepaintTimerId);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    auto onButton = [this](int id, void (CLMSEditDlg::*handler)()) {
        Bind(
            wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    onButton(kResetButtonId, &CLMSEditDlg::OnReset);
    onButton(kSaveButtonId, &CLMSEditDlg::OnSaveMessage);
    onButton(kLoadButtonId, &CLMSEditDlg::OnLoadMessage);
    onButton(kSpecialCharButtonId, &CLMSEditDlg::OnSpecialChar);
    onButton(kCancelButtonId, &CLMSEditDlg::OnClose);
}

void CLMSEditDlg::OnInitDialog() {
    // Docked at the main window's right edge, top aligned.
    if (CMainFrame* frame = CMainFrame::Get()) {
        const wxRect outer = frame->GetRect();
        Move(outer.GetX() + outer.GetWidth(), outer.GetY());
    }
    const wxFont font(wxFontInfo(12).FaceName("NanumGothic"));
    m_editTitle->SetFont(font);
    m_editBody->SetFont(font);
    m_model.ShowPlaceholders();
    UpdateColours();
    if (CMainFrame* frame = CMainFrame::Get()) frame->m_pLMSEditDlg = this;
    m_resetTimer.StartOnce(kResetTimerMs);
}

// ---------------------------------------------------------------------------------------------
// Fields

std::string CLMSEditDlg::Title() const { return FromControl(m_editTitle); }
std::string CLMSEditDlg::Body() const { return FromControl(m_editBody); }
void CLMSEditDlg::SetTitle(const std::string& text) { m_editTitle->ChangeValue(ToControl(text)); }
void CLMSEditDlg::SetBody(const std::string& text) { m_editBody->ChangeValue(ToControl(text)); }
void CLMSEditDlg::SetCounter(const std::string& utf8) {
    m_staticByteCount->SetLabel(wxString::FromUTF8(utf8));
}
void CLMSEditDlg::FocusTitle() { FocusAtEnd(m_editTitle); }
void CLMSEditDlg::FocusBody() { FocusAtEnd(m_editBody); }

std::string CLMSEditDlg::CounterText() const { return m_staticByteCount->GetLabel().utf8_string(); }

void CLMSEditDlg::PutMessage(const std::string& title, const std::string& body) {
    SetTitle(cp949::LfToCrLf(title));
    SetBody(cp949::LfToCrLf(body));
    m_model.CutTitle();
    if (!m_model.OnChangeBody()) return;
    m_model.CutBody();
}

void CLMSEditDlg::ClearBodyPlaceholder() {
    m_model.ClearBodyPlaceholder();
    UpdateColours();
}

void CLMSEditDlg::SpecialCharClosed(ViewPopup* palette) {
    if (palette && m_pSpecialCharDlg == palette) m_pSpecialCharDlg = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Changes, keys, colours, timers

void CLMSEditDlg::OnChangeTitle() {
    // The toolkit is still inside the change: the cut runs right after it.
    if (!m_model.OnChangeTitle() || m_bTitleCutPending) return;
    m_bTitleCutPending = true;
    CallAfter([this] {
        m_bTitleCutPending = false;
        m_model.CutTitle();
    });
}

void CLMSEditDlg::OnChangeBody() {
    if (!m_model.OnChangeBody() || m_bBodyCutPending) return;
    m_bBodyCutPending = true;
    CallAfter([this] {
        m_bBodyCutPending = false;
        m_model.CutBody();
    });
}

void CLMSEditDlg::OnEditChar(wxKeyEvent& event, bool title) {
    event.Skip();
    // A keystroke into a field that still shows its placeholder clears it first, as its focus
    // does.
    const bool inserts =
        (event.GetUnicodeKey() >= WXK_SPACE && event.GetKeyCode() != WXK_DELETE) ||
        (!title && (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER));
    if (!inserts) return;
    if (title && !m_model.m_bTitleEdited) m_model.OnSetfocusTitle();
    if (!title && !m_model.m_bBodyEdited) m_model.OnSetfocusBody();
    UpdateColours();
}

void CLMSEditDlg::OnKeyHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) return;
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && FindFocus() != m_editBody) return;
    event.Skip();
}

void CLMSEditDlg::UpdateColours() {
    m_editTitle->SetForegroundColour(m_model.m_bTitleEdited ? *wxBLACK : kPlaceholderText);
    m_editBody->SetForegroundColour(m_model.m_bBodyEdited ? *wxBLACK : kPlaceholderText);
    m_editTitle->Refresh();
    m_editBody->Refresh();
}

void CLMSEditDlg::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    m_repaintTimer.StartOnce(kRepaintTimerMs);
}

void CLMSEditDlg::OnResetTimer(wxTimerEvent&) {
    m_resetTimer.Stop();
    OnReset();
}

void CLMSEditDlg::OnRepaintTimer(wxTimerEvent&) {
    m_repaintTimer.Stop();
    // The fields are drawn again as they stand; their texts and carets stay.
    m_editTitle->Refresh();
    m_editBody->Refresh();
    m_staticByteCount->Refresh();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void CLMSEditDlg::OnReset() {
    m_model.OnReset();
    UpdateColours();
}

bool CLMSEditDlg::LoggedIn() const { return m_pOwner && m_pOwner->State().m_bLogin; }

void CLMSEditDlg::ShowBox(const char* utf8, BoxIcon icon) {
    BoxRequest box;
    box.text = utf8;
    box.icon = icon;
    box.owner = "dialog";
    box.window = this;
    m_boxes.Show(box);
}

void CLMSEditDlg::OnSaveMessage() {
    const LmsSaveOutcome outcome =
        m_model.Save(LoggedIn(), [this](const std::string& title, const std::string& body) {
            return PostLmsMessage(settings::ServiceHost(), settings::WebPort(),
                                  m_pOwner->State().m_strId, title, body);
        });
    ShowBox(LmsSaveText(outcome), LmsSaveIcon(outcome));
}

void CLMSEditDlg::OnLoadMessage() {
    if (!LoggedIn()) {
        ShowBox(lms_texts::kNotLoggedIn, BoxIcon::Error);
        return;
    }
    if (!m_services.messageBox) return;
    if (!m_services.messageBox(*this)) return;
    m_model.OnLoaded();
    UpdateColours();
}

void CLMSEditDlg::OnSpecialChar() {
    if (m_pSpecialCharDlg) {
        m_pSpecialCharDlg->BringToFront();
        return;
    }
    if (m_services.specialChars) m_pSpecialCharDlg = m_services.specialChars(*this);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void CLMSEditDlg::BringToFront() {
    Raise();
    SetFocus();
}

void CLMSEditDlg::OnClose() { DestroyPopup(); }

void CLMSEditDlg::DestroyPopup() {
    if (m_bClosing) return;
    m_bClosing = true;
    m_resetTimer.Stop();
    m_repaintTimer.Stop();
    if (CPellora2View* owner = m_pOwner) {
        m_pOwner = nullptr;
        owner->ResetToSms();
        owner->PopupClosed(this);
    }
    if (CMainFrame* frame = CMainFrame::Get(); frame && frame->m_pLMSEditDlg == this) {
        frame->m_pLMSEditDlg = nullptr;
    }
    Destroy();
}

}  // namespace pellora
