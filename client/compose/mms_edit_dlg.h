#pragma once
// The MMS editor: the modeless window in which a multimedia message's title, body and pictures
// are written.

#include <wx/dialog.h>
#include <wx/timer.h>

#include <string>

#include "client/compose/editor_buttons.h"
#include "client/compose/mms_editor_services.h"
#include "client/send/send_build_input.h"
#include "client/send/view_popup.h"
#include "platform/message_box.h"
#include "platform/ui_seams.h"

class wxStaticText;
class wxTextCtrl;

namespace pellora {

class CMMSSendView;
class CPellora2View;

/// The MMS editor, docked at the main window's right edge while open. Its compose pane holds
/// the body and the three pictures; the send-list build reads title, body and slots.
class CMMSEditDlg : public wxDialog, public ViewPopup, public SendEditorSource {
  public:
    /// Control ids.
    static constexpr int kTemplateId = 273;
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

    /// An editor not created yet; its boxes go through boxes, its file dialog through chooser
    /// (both outlive it).
    CMMSEditDlg(MessageBoxService& boxes, FileChooser& chooser, MmsEditorServices services = {});
    ~CMMSEditDlg() override;

    /// Creates the hidden window with parent, docked at the main frame's right edge.
    virtual bool Create(wxWindow* parent);
    /// The main view that opened the editor.
    void SetOwner(CPellora2View* owner) { m_pOwner = owner; }

    // ViewPopup.
    void BringToFront() override;
    void DestroyPopup() override;
    void RepaintCompose() override;

    // SendEditorSource.
    bool TitleEdited() const override { return m_bTitleEdited; }
    std::string TitleText() const override;
    bool BodyEdited() const override;
    std::string BodyText() const override;
    std::array<PictureSlot, 3> PictureSlots() const override;

    /// Puts a title and a body (CP949, CR LF or LF line breaks) into the edits, as the saved box
    /// does; each is cut to its limit.
    void PutMessage(const std::string& title, const std::string& body);
    /// The palette's first symbol goes in: the body's placeholder is cleared and it counts as
    /// edited.
    void ClearBodyPlaceholder();
    /// The palette's close routine: clears m_pSpecialCharDlg when it is that palette.
    void SpecialCharClosed(ViewPopup* palette);
    /// Shows "%d / 2000 byte" for count.
    void ShowCount(std::size_t count);
    /// The byte counter's text (UTF-8).
    std::string CounterText() const;
    /// Shows a box owned by the editor with the caption "알림".
    void ShowBox(const char* utf8, BoxIcon icon);

    // Handlers.
    void OnReset();
    void OnSaveMessage();
    void OnLoadMessage();
    void OnSpecialChar();
    void OnClose();

    CPellora2View* m_pOwner = nullptr;          ///< the main view that opened the editor
    ViewPopup* m_pSpecialCharDlg = nullptr;     ///< the open MMS palette
    wxTextCtrl* m_editTitle = nullptr;          ///< 1001
    bool m_bTitleEdited = false;                ///< FALSE while the title holds its placeholder
    wxStaticText* m_staticByteCount = nullptr;  ///< 1056
    CMMSSendView* m_pView = nullptr;            ///< the compose pane

  private:
    void BuildControls();
    void OnInitDialog();
    void OnSetfocusTitle();
    void OnChangeTitle();
    void CutTitle();
    void OnKeyHook(wxKeyEvent& event);
    void OnTitleChar(wxKeyEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnResetTimer(wxTimerEvent& event);
    void OnRepaintTimer(wxTimerEvent& event);
    void UpdateColours();
    void SetTitle(const std::string& cp949Text);
    bool LoggedIn() const;

    MessageBoxService& m_boxes;
    FileChooser& m_chooser;
    MmsEditorServices m_services;
    wxTimer m_resetTimer;
    wxTimer m_repaintTimer;
    bool m_bTitleCutPending = false;
    bool m_bClosing = false;
};

}  // namespace pellora
