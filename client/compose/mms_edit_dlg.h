#pragma once
// The MMS editor: the modeless window in which a multimedia message's title, body and pictures
// are written.

#include <string>

#include "client/compose/docked_editor_dlg.h"
#include "client/compose/mms_editor_services.h"
#include "platform/ui_seams.h"

namespace pellora {

class CMMSSendView;

/// The MMS editor, docked at the main window's right edge while open. Its compose pane holds
/// the body and the three pictures; the send-list build reads title, body and slots.
class CMMSEditDlg : public DockedEditorDlg {
  public:
    /// Control ids.
    static constexpr int kTemplateId = 273;

    /// An editor not created yet; its boxes go through boxes, its file dialog through chooser
    /// (both outlive it).
    CMMSEditDlg(MessageBoxService& boxes, FileChooser& chooser, MmsEditorServices services = {});

    // ViewPopup.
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
    /// Shows "%d / 2000 byte" for count.
    void ShowCount(std::size_t count);

    // Handlers.
    void OnReset() override;
    void OnSaveMessage() override;

    bool m_bTitleEdited = false;      ///< FALSE while the title holds its placeholder
    CMMSSendView* m_pView = nullptr;  ///< the compose pane

  private:
    // DockedEditorDlg.
    void BuildBody(wxWindow* picture, const wxRect& area) override;
    void InitFields() override;
    wxWindow* EnterTarget() const override;
    void OnSetfocusTitle() override;
    void OnChangeTitle() override;
    void OnFirstReset() override;
    ViewPopup* OpenSpecialChars() override;
    bool RunSavedBox() override;
    void OnLoaded() override;

    void CutTitle();
    void SetTitle(const std::string& cp949Text);

    FileChooser& m_chooser;
    MmsEditorServices m_services;
    bool m_bTitleCutPending = false;
};

}  // namespace pellora
