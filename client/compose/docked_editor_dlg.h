#pragma once
// What the LMS and MMS editors share: a modeless window docked at the main window's right edge,
// a telephone picture with the title edit and the byte counter, the five buttons, the keys, the
// timers, the boxes, the palette and closing.

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>
#include <string>

#include "client/compose/editor_buttons.h"
#include "client/sending/send_build_input.h"
#include "client/shell/main_frame_state.h"
#include "client/view/view_popup.h"
#include "platform/message_box.h"

class wxStaticText;
class wxTextCtrl;

namespace pellora {

class MainViewHost;

/// How one editor's window differs from the other's outside its body.
struct DockedEditorLayout {
    int templateId = 0;            ///< the window's id
    const char* caption = "";      ///< the caption (UTF-8)
    int clientHeight = 0;          ///< the client height in dialog units
    int pictureHeight = 0;         ///< the telephone picture's height in dialog units
    const char* notLoggedIn = "";  ///< 저장된 메시지 불러오기 logged out: the box text
    wxWindow* MainFrameState::*frameSlot = nullptr;  ///< the main frame's pointer to the editor
};

/// A long-message editor, docked at the main window's right edge while open. The derived editor
/// builds its body, keeps its title's edited flag and handles 초기화, 메시지저장 and what
/// follows a load.
class DockedEditorDlg : public wxDialog, public ViewPopup, public SendEditorSource {
  public:
    /// Control ids.
    static constexpr int kLoadButtonId = editor_button::kLoad;
    static constexpr int kTitleId = 1001;
    static constexpr int kSpecialCharButtonId = editor_button::kSpecialChar;
    static constexpr int kSaveButtonId = editor_button::kSave;
    static constexpr int kResetButtonId = editor_button::kReset;
    static constexpr int kCancelButtonId = editor_button::kCancel;
    static constexpr int kByteCountId = 1056;
    /// Timers.
    static constexpr int kResetTimerMs = 300;
    static constexpr int kRepaintTimerMs = 250;

    ~DockedEditorDlg() override;

    /// Creates the hidden window with parent, docked at the main frame's right edge.
    virtual bool Create(wxWindow* parent);
    /// The main view that opened the editor.
    void SetOwner(MainViewHost* owner) { m_pOwner = owner; }

    // ViewPopup.
    void BringToFront() override;
    void DestroyPopup() override;

    /// The palette's close routine: clears m_pSpecialCharDlg when it is that palette.
    void SpecialCharClosed(ViewPopup* palette);
    /// The byte counter's text (UTF-8).
    std::string CounterText() const;
    /// Shows a box owned by the editor with the caption "알림".
    void ShowBox(const char* utf8, BoxIcon icon);

    // Handlers.
    virtual void OnReset() = 0;
    virtual void OnSaveMessage() = 0;
    void OnLoadMessage();
    void OnSpecialChar();
    void OnClose();

    MainViewHost* m_pOwner = nullptr;           ///< the main view that opened the editor
    ViewPopup* m_pSpecialCharDlg = nullptr;     ///< the open palette
    wxTextCtrl* m_editTitle = nullptr;          ///< control 1001
    wxStaticText* m_staticByteCount = nullptr;  ///< control 1056

  protected:
    /// An editor not created yet, laid out as layout says; its boxes go through boxes.
    DockedEditorDlg(MessageBoxService& boxes, const DockedEditorLayout& layout);

    /// The editors' background colour.
    static wxColour BackColour();
    /// The text colour of a field that shows its placeholder.
    static wxColour PlaceholderColour();
    /// The font of the title and body fields.
    static wxFont FieldFont();
    /// Whether a keystroke puts text into an edit (Enter too when multiline).
    static bool InsertsText(const wxKeyEvent& event, bool multiline);
    /// A CP949 text with CR LF line breaks as a control holds it.
    static wxString ToControl(const std::string& cp949Text);
    /// A control's text as CP949 with CR LF line breaks.
    static std::string FromControl(const wxTextCtrl* edit);
    /// Gives edit the focus with the caret at its end, scrolled into view.
    static void FocusAtEnd(wxTextCtrl* edit);

    /// Whether the owner's user is logged in.
    bool LoggedIn() const;
    /// Runs cut right after the toolkit's change notification, once however many arrive.
    void CutAfterChange(bool& pending, std::function<void()> cut);

    /// Builds the body inside area of the telephone picture.
    virtual void BuildBody(wxWindow* picture, const wxRect& area) = 0;
    /// Readies the body and puts the placeholders in, as the window opens.
    virtual void InitFields() = 0;
    /// The edit in which Enter makes a new line.
    virtual wxWindow* EnterTarget() const = 0;
    /// The title got the focus: clears its placeholder once.
    virtual void OnSetfocusTitle() = 0;
    /// The title changed: cuts it to its limit.
    virtual void OnChangeTitle() = 0;
    /// Timer 1, 300 ms after opening.
    virtual void OnFirstReset() = 0;
    /// Opens the palette; nullptr when there is none.
    virtual ViewPopup* OpenSpecialChars() = 0;
    /// Runs the saved-message box; true unless it ended with cancel or there is none.
    virtual bool RunSavedBox() = 0;
    /// A saved message was put into the editor.
    virtual void OnLoaded() = 0;
    /// Colours the fields by their edited flags.
    virtual void UpdateColours();
    /// Timer 2: draws the fields again as they stand.
    virtual void RepaintFields();

    MessageBoxService& m_boxes;

  private:
    void BuildControls();
    void OnInitDialog();
    void OnKeyHook(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnResetTimer(wxTimerEvent& event);
    void OnRepaintTimer(wxTimerEvent& event);
    void ForgetInFrame();

    DockedEditorLayout m_layout;
    wxTimer m_resetTimer;
    wxTimer m_repaintTimer;
    bool m_bClosing = false;
};

}  // namespace pellora
