#pragma once
// The LMS editor: the modeless window in which a long message's title and body are written.

#include <wx/dialog.h>
#include <wx/timer.h>

#include <string>

#include "client/compose/editor_buttons.h"
#include "client/compose/lms_edit_model.h"
#include "client/compose/lms_editor_services.h"
#include "client/send/send_build_input.h"
#include "client/send/view_popup.h"
#include "platform/message_box.h"

class wxStaticText;
class wxTextCtrl;

namespace pellora {

class CPellora2View;

/// The LMS editor, docked at the main window's right edge while open. The send-list build reads
/// its title and body; it saves them, loads a saved message, opens the palette and resets.
class CLMSEditDlg : public wxDialog,
                    public ViewPopup,
                    public SendEditorSource,
                    private LmsEditFields {
  public:
    /// Control ids.
    static constexpr int kTemplateId = 267;
    static constexpr int kLoadButtonId = editor_button::kLoad;
    static constexpr int kTitleId = 1001;
    static constexpr int kBodyId = 1002;
    static constexpr int kSpecialCharButtonId = editor_button::kSpecialChar;
    static constexpr int kSaveButtonId = editor_button::kSave;
    static constexpr int kResetButtonId = editor_button::kReset;
    static constexpr int kCancelButtonId = editor_button::kCancel;
    static constexpr int kByteCountId = 1056;
    /// Timers.
    static constexpr int kResetTimerMs = 300;
    static constexpr int kRepaintTimerMs = 250;

    /// An editor not created yet; its boxes go through boxes.
    explicit CLMSEditDlg(MessageBoxService& boxes, LmsEditorServices services = {});
    ~CLMSEditDlg() override;

    /// Creates the hidden window with parent, docked at the main frame's right edge.
    virtual bool Create(wxWindow* parent);
    /// The main view that opened the editor.
    void SetOwner(CPellora2View* owner) { m_pOwner = owner; }

    // ViewPopup.
    void BringToFront() override;
    void DestroyPopup() override;

    // SendEditorSource.
    bool TitleEdited() const override { return m_model.m_bTitleEdited; }
    std::string TitleText() const override { return Title(); }
    bool BodyEdited() const override { return m_model.m_bBodyEdited; }
    std::string BodyText() const override { return Body(); }

    /// Puts a title and a body (CP949, CR LF or LF line breaks) into the edits, as the saved box
    /// does.
    void PutMessage(const std::string& title, const std::string& body);
    /// The palette's first symbol goes in: the body's placeholder is cleared and it counts as
    /// edited.
    void ClearBodyPlaceholder();
    /// The palette's close routine: clears m_pSpecialCharDlg when it is that palette.
    void SpecialCharClosed(ViewPopup* palette);
    /// The byte counter's text (UTF-8).
    std::string CounterText() const;

    // Handlers.
    void OnReset();
    void OnSaveMessage();
    void OnLoadMessage();
    void OnSpecialChar();
    void OnClose();

    CPellora2View* m_pOwner = nullptr;          ///< the main view that opened the editor
    ViewPopup* m_pSpecialCharDlg = nullptr;     ///< the open LMS palette
    wxTextCtrl* m_editTitle = nullptr;          ///< 1001
    wxTextCtrl* m_editBody = nullptr;           ///< 1002
    wxStaticText* m_staticByteCount = nullptr;  ///< 1056

  private:
    // LmsEditFields.
    std::string Title() const override;
    std::string Body() const override;
    void SetTitle(const std::string& text) override;
    void SetBody(const std::string& text) override;
    void SetCounter(const std::string& utf8) override;
    void FocusTitle() override;
    void FocusBody() override;

    void BuildControls();
    void OnInitDialog();
    void OnChangeTitle();
    void OnChangeBody();
    void OnKeyHook(wxKeyEvent& event);
    void OnEditChar(wxKeyEvent& event, bool title);
    void OnPaint(wxPaintEvent& event);
    void OnResetTimer(wxTimerEvent& event);
    void OnRepaintTimer(wxTimerEvent& event);
    void UpdateColours();
    void ShowBox(const char* utf8, BoxIcon icon);
    bool LoggedIn() const;

    MessageBoxService& m_boxes;
    LmsEditorServices m_services;
    LmsEditModel m_model;
    wxTimer m_resetTimer;
    wxTimer m_repaintTimer;
    bool m_bTitleCutPending = false;
    bool m_bBodyCutPending = false;
    bool m_bClosing = false;
};

}  // namespace pellora
