#pragma once
// The LMS editor: the modeless window in which a long message's title and body are written.

#include <string>

#include "client/compose/docked_editor_dlg.h"
#include "client/compose/lms_edit_model.h"
#include "client/compose/lms_editor_services.h"

namespace pellora {

/// The LMS editor, docked at the main window's right edge while open. The send-list build reads
/// its title and body; it saves them, loads a saved message, opens the palette and resets.
class CLMSEditDlg : public DockedEditorDlg, private LmsEditFields {
  public:
    /// Control ids.
    static constexpr int kTemplateId = 267;
    static constexpr int kBodyId = 1002;

    /// An editor not created yet; its boxes go through boxes.
    explicit CLMSEditDlg(MessageBoxService& boxes, LmsEditorServices services = {});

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

    // Handlers.
    void OnReset() override;
    void OnSaveMessage() override;

    wxTextCtrl* m_editBody = nullptr;  ///< control 1002

  private:
    // LmsEditFields.
    std::string Title() const override;
    std::string Body() const override;
    void SetTitle(const std::string& text) override;
    void SetBody(const std::string& text) override;
    void SetCounter(const std::string& utf8) override;
    void FocusTitle() override;
    void FocusBody() override;

    // DockedEditorDlg.
    void BuildBody(wxWindow* picture, const wxRect& area) override;
    void InitFields() override;
    wxWindow* EnterTarget() const override;
    void OnSetfocusTitle() override;
    void OnChangeTitle() override;
    void OnFirstReset() override { OnReset(); }
    ViewPopup* OpenSpecialChars() override;
    bool RunSavedBox() override;
    void OnLoaded() override;
    void UpdateColours() override;
    void RepaintFields() override;

    void OnChangeBody();
    void OnBodyChar(wxKeyEvent& event);

    LmsEditorServices m_services;
    LmsEditModel m_model;
    bool m_bTitleCutPending = false;
    bool m_bBodyCutPending = false;
};

}  // namespace pellora
