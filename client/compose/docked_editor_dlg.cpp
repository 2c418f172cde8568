/*
 * Holds the shared part of the LMS and MMS editors. Create builds the window: a telephone picture
 * holding the title, the body the derived editor supplies and the byte counter, with the buttons
 * below it. It then runs OnInitDialog, which fills the fields, docks the window at the main
 * frame's right edge, registers it in the frame's slot and starts the one-shot reset timer. Each
 * paint restarts a repaint timer, so the fields are drawn again once painting settles. Closing
 * goes through DestroyPopup, which runs once, tells the owner view, clears the frame slot and
 * destroys the window.
 */
#include "client/compose/docked_editor_dlg.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/compose/editor_buttons.h"
#include "client/compose/lms_phone_picture.h"
#include "client/compose/lms_texts.h"
#include "client/shell/shared_state.h"
#include "client/shell/web_page_dialog.h"
#include "client/view/main_view_host.h"
#include "client/widgets/shell_font.h"
#include "platform/wx/readable_labels.h"
#include "platform/wx/screen_place.h"
#include "platform/wx/wx_cp949.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

// Distinct ids let the two Bind calls for wxEVT_TIMER below tell the timers apart.
constexpr int kResetTimerId = 1;
constexpr int kRepaintTimerId = 2;

// Used for both the client width and the picture width, so the picture spans the whole window.
constexpr int kEditorWidth = 149;  // dialog units

}  // namespace

DockedEditorDlg::DockedEditorDlg(MessageBoxService& boxes, const DockedEditorLayout& layout)
    : m_boxes(boxes),
      m_layout(layout),
      m_resetTimer(this, kResetTimerId),
      m_repaintTimer(this, kRepaintTimerId) {}

DockedEditorDlg::~DockedEditorDlg() {
    // The timers are stopped so that no timer event reaches an editor being destroyed.
    m_resetTimer.Stop();
    m_repaintTimer.Stop();
    // Destroyed with its parent, without its close routine: the frame must not keep it.
    ForgetInFrame();
}

void DockedEditorDlg::ForgetInFrame() {
    // The slot is cleared only while it still points at this editor, so a newer editor registered
    // in the same slot is left alone.
    if (MainFrameState* frame = MainFrameState::Get();
        frame && frame->*m_layout.frameSlot == this) {
        frame->*m_layout.frameSlot = nullptr;
    }
}

wxColour DockedEditorDlg::BackColour() { return {195, 217, 245}; }
wxColour DockedEditorDlg::PlaceholderColour() { return {120, 120, 120}; }
wxFont DockedEditorDlg::FieldFont() { return wxFont(wxFontInfo(12).FaceName("NanumGothic")); }

bool DockedEditorDlg::InsertsText(const wxKeyEvent& event, bool multiline) {
    const int key = event.GetKeyCode();
    // Backspace (8) and Tab (9) have Unicode values below space and do not count; Enter counts
    // only for a multiline edit.
    return (event.GetUnicodeKey() >= WXK_SPACE && key != WXK_DELETE) ||
           (multiline && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER));
}

wxString DockedEditorDlg::ToControl(const std::string& cp949Text) {
    return WxFromCp949Lines(cp949Text);
}

std::string DockedEditorDlg::FromControl(const wxTextCtrl* edit) {
    return Cp949LinesFromWx(edit->GetValue());
}

void DockedEditorDlg::FocusAtEnd(wxTextCtrl* edit) {
    edit->SetFocus();
    const long end = edit->GetLastPosition();
    edit->SetInsertionPoint(end);
    edit->ShowPosition(end);
}

bool DockedEditorDlg::Create(wxWindow* parent) {
    // The toolkit window must exist before anything below sizes it or places children in it.
    if (!wxDialog::Create(parent, m_layout.templateId, wxString::FromUTF8(m_layout.caption),
                          wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)) {
        return false;
    }
    SetFont(ShellFont());
    SetBackgroundColour(BackColour());
    // The client size is set before the controls are built, because AddEditorButtons sizes its
    // frame from the client size.
    SetClientSize(DialogUnitsX(kEditorWidth), DialogUnitsY(m_layout.clientHeight));
    BuildControls();
    // OnInitDialog runs directly here, so docking, frame registration and the reset timer are in
    // place when Create returns.
    OnInitDialog();
    UseReadableLabels(*this);
    return true;
}

void DockedEditorDlg::BuildControls() {
    const wxSize pictureSize(DialogUnitsX(kEditorWidth), DialogUnitsY(m_layout.pictureHeight));
    auto* picture = new LmsPhonePicture(this, pictureSize);
    const wxRect screen = LmsPhonePicture::ScreenArea(pictureSize);
    const int x = screen.x + 4;
    const int width = screen.width - 8;
    const int titleHeight = 26;
    const int counterHeight = 18;
    m_editTitle = new wxTextCtrl(picture, kTitleId, wxEmptyString, wxPoint(x, screen.y + 4),
                                 wxSize(width, titleHeight), wxBORDER_SIMPLE);
    m_editTitle->SetBackgroundColour(BackColour());
    const int bodyTop = screen.y + 4 + titleHeight + 6;
    // The body takes what the title and counter leave, with 6 pixels below the title and 4 above
    // the counter. For example, with screen.y 40 and bottom 400: bodyTop = 40+4+26+6 = 76,
    // bodyHeight = 400-4-18-4-76 = 298, and the counter spans 378 to 396, which is 4 pixels above
    // the bottom.
    const int bodyHeight = screen.GetBottom() - 4 - counterHeight - 4 - bodyTop;
    BuildBody(picture, wxRect(x, bodyTop, width, bodyHeight));
    m_staticByteCount =
        new wxStaticText(picture, kByteCountId, wxString::FromUTF8(lms_texts::kCounterInitial),
                         wxPoint(x, bodyTop + bodyHeight + 4), wxSize(width, counterHeight),
                         wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    m_staticByteCount->SetBackgroundColour(BackColour());
    m_staticByteCount->SetForegroundColour(*wxBLACK);

    // The button frame starts where the picture ends.
    AddEditorButtons(*this, pictureSize.GetHeight());

    // Neither Enter nor Esc closes the editor.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);

    m_editTitle->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        // Skipping lets the edit take the focus normally before its placeholder is cleared.
        event.Skip();
        OnSetfocusTitle();
    });
    m_editTitle->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnChangeTitle(); });
    m_editTitle->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
        event.Skip();
        // A keystroke into the placeholder clears it first, as the focus does.
        if (InsertsText(event, false)) OnSetfocusTitle();
    });
    Bind(wxEVT_CHAR_HOOK, &DockedEditorDlg::OnKeyHook, this);
    Bind(wxEVT_PAINT, &DockedEditorDlg::OnPaint, this);
    Bind(wxEVT_TIMER, &DockedEditorDlg::OnResetTimer, this, kResetTimerId);
    Bind(wxEVT_TIMER, &DockedEditorDlg::OnRepaintTimer, this, kRepaintTimerId);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    // Each button id is bound to a member handler through a pointer to member; Cancel goes to
    // OnClose, the same path as the close box.
    auto onButton = [this](int id, void (DockedEditorDlg::*handler)()) {
        Bind(
            wxEVT_BUTTON, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    };
    onButton(kResetButtonId, &DockedEditorDlg::OnReset);
    onButton(kSaveButtonId, &DockedEditorDlg::OnSaveMessage);
    onButton(kLoadButtonId, &DockedEditorDlg::OnLoadMessage);
    onButton(kSpecialCharButtonId, &DockedEditorDlg::OnSpecialChar);
    onButton(kCancelButtonId, &DockedEditorDlg::OnClose);
}

void DockedEditorDlg::OnInitDialog() {
    InitFields();
    // Docked at the main window's right edge, top aligned.
    if (MainFrameState* frame = MainFrameState::Get()) {
        const wxRect outer = TopLevelScreenRect(frame->Window());
        MoveOuterTo(*this, wxPoint(outer.GetX() + outer.GetWidth(), outer.GetY()));
    }
    m_editTitle->SetFont(FieldFont());
    UpdateColours();
    // The frame's slot points at this editor until ForgetInFrame clears it.
    if (MainFrameState* frame = MainFrameState::Get()) frame->*m_layout.frameSlot = this;
    m_resetTimer.StartOnce(kResetTimerMs);
}

std::string DockedEditorDlg::CounterText() const {
    return m_staticByteCount->GetLabel().utf8_string();
}

void DockedEditorDlg::SpecialCharClosed(ViewPopup* palette) {
    // Only the palette this editor opened clears the pointer.
    if (palette && m_pSpecialCharDlg == palette) m_pSpecialCharDlg = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Changes, keys, colours, timers

void DockedEditorDlg::CutAfterChange(bool& pending, std::function<void()> cut) {
    // The toolkit is still inside the change: the cut runs right after it.
    if (pending) return;
    // The flag is captured by reference and must outlive the queued call; later changes arriving
    // before the call runs queue nothing more.
    pending = true;
    CallAfter([&pending, cut = std::move(cut)] {
        pending = false;
        cut();
    });
}

void DockedEditorDlg::OnKeyHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Esc is swallowed, so the dialog never cancels from it.
    if (key == WXK_ESCAPE) return;
    // Enter reaches only the edit that EnterTarget names; anywhere else it is swallowed.
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && FindFocus() != EnterTarget()) return;
    event.Skip();
}

void DockedEditorDlg::UpdateColours() {
    // Black once the title is edited, grey while it still shows its placeholder.
    m_editTitle->SetForegroundColour(TitleEdited() ? *wxBLACK : PlaceholderColour());
    m_editTitle->Refresh();
}

void DockedEditorDlg::OnPaint(wxPaintEvent&) {
    // A paint handler needs a paint DC even when it draws nothing. Restarting the one-shot timer
    // on every paint means the fields are drawn again 250 ms after the last paint.
    wxPaintDC dc(this);
    m_repaintTimer.StartOnce(kRepaintTimerMs);
}

void DockedEditorDlg::OnResetTimer(wxTimerEvent&) {
    m_resetTimer.Stop();
    OnFirstReset();
}

void DockedEditorDlg::OnRepaintTimer(wxTimerEvent&) {
    m_repaintTimer.Stop();
    RepaintFields();
}

void DockedEditorDlg::RepaintFields() {
    // The fields are drawn again as they stand; their texts and carets stay.
    m_editTitle->Refresh();
    m_staticByteCount->Refresh();
}

// ---------------------------------------------------------------------------------------------
// Buttons

bool DockedEditorDlg::LoggedIn() const { return m_pOwner && m_pOwner->State().m_bLogin; }

void DockedEditorDlg::ShowBox(const char* utf8, BoxIcon icon) {
    BoxRequest box;
    box.text = utf8;
    box.icon = icon;
    box.owner = "dialog";
    box.window = WxOwnerWindow::Of(this);
    m_boxes.Show(box);
}

void DockedEditorDlg::OnLoadMessage() {
    if (!LoggedIn()) {
        // When logged out, the layout's text is shown and the saved-message box is not run.
        ShowBox(m_layout.notLoggedIn, BoxIcon::Error);
        return;
    }
    // A cancelled or missing saved-message box leaves the editor unchanged.
    if (!RunSavedBox()) return;
    OnLoaded();
}

void DockedEditorDlg::OnSpecialChar() {
    // A second click raises the open palette instead of opening another.
    if (m_pSpecialCharDlg) {
        m_pSpecialCharDlg->BringToFront();
        return;
    }
    // This stays nullptr when the derived editor has no palette, so the next click tries again.
    m_pSpecialCharDlg = OpenSpecialChars();
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void DockedEditorDlg::BringToFront() {
    Raise();
    SetFocus();
}

void DockedEditorDlg::OnClose() { DestroyPopup(); }

void DockedEditorDlg::DestroyPopup() {
    // The flag makes repeated calls, from Cancel, the close box or the ViewPopup interface, do
    // nothing after the first.
    if (m_bClosing) return;
    m_bClosing = true;
    m_resetTimer.Stop();
    m_repaintTimer.Stop();
    if (MainViewHost* owner = m_pOwner) {
        // The owner pointer is cleared before the owner is told, so LoggedIn and every other
        // reader of m_pOwner see no owner during these calls and after them.
        m_pOwner = nullptr;
        owner->ResetToSms();
        owner->PopupClosed(this);
    }
    // The destructor clears the slot again, which does nothing once the slot no longer points
    // here.
    ForgetInFrame();
    // For a top-level window the toolkit defers the deletion, so members stay usable until this
    // handler returns.
    Destroy();
}

}  // namespace pellora
