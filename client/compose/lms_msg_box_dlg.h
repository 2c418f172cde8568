#pragma once
// The LMS saved-message box: three saved LMS messages a page; a chosen one goes into the editor.

#include <array>
#include <string>
#include <vector>

#include "client/compose/lms_editor_services.h"
#include "client/compose/saved_msg_box_dialog.h"
#include "client/compose/saved_msg_controls.h"
#include "platform/message_box.h"

namespace pellora {

class CClickEdit;
class CLMSEditDlg;
class MainViewHost;

/// "[LMS] 메세지 저장함": lists the user's saved LMS messages from the web server three to a page,
/// pages through them, deletes one on the server, or puts a chosen one into the LMS editor.
class CLMSMsgBoxDlg : public SavedMsgBoxDialog {
  public:
    /// Control ids.
    static constexpr int kTemplateId = 270;
    static constexpr int kPrevId = kSavedPrevId;
    static constexpr int kNextId = kSavedNextId;
    static constexpr std::array<int, 3> kTitleIds{1001, 1009, 1019};
    static constexpr std::array<int, 3> kBodyIds{1002, 1010, 1020};
    static constexpr std::array<int, 3> kSelectIds = kSavedSelectIds3;
    static constexpr std::array<int, 3> kDeleteIds = kSavedDeleteIds3;
    /// Timer 1: the first page after opening.
    static constexpr int kFirstShowMs = 500;
    /// Longest text of a body edit, in characters.
    static constexpr int kBodyLimit = 4000;

    /// The box (template 270) with parent as its window parent, showing its boxes through
    /// boxes; call SetOwner before ShowModal.
    explicit CLMSMsgBoxDlg(MessageBoxService& boxes, wxWindow* parent = nullptr);

    /// The LMS editor that receives a chosen message (not owned).
    void SetOwner(CLMSEditDlg* owner) { m_pOwner = owner; }

    /// Loads the list, sets the title and arms timer 1.
    void OnInitDialog() override;
    /// 선택 of slot n (1 to 3), also a double click on its title or body edit.
    void OnSelect(int n) override;

    /// The title and body edits of slot n (1 to 3).
    CClickEdit* TitleEdit(int n) const { return m_editTitle[static_cast<std::size_t>(n - 1)]; }
    CClickEdit* BodyEdit(int n) const { return m_editBody[static_cast<std::size_t>(n - 1)]; }

  private:
    // SavedMsgBoxWindow.
    void ShowSlots(const std::vector<const CMsgBoxItem*>& slots) override;
    void ShowError(const char* text) override;

    MainViewHost* MainView() const override;
    void BuildControls();
    void OnEditDblClk(wxCommandEvent& event);

    MessageBoxService& m_boxes;
    CLMSEditDlg* m_pOwner = nullptr;
    std::array<CClickEdit*, 3> m_editTitle{};
    std::array<CClickEdit*, 3> m_editBody{};
};

/// The LMS editor's messageBox entry: runs a CLMSMsgBoxDlg with the editor as owner, showing
/// its boxes through boxes (which must outlive every box).
LmsModalRunner MakeLmsMsgBoxRunner(MessageBoxService& boxes);

}  // namespace pellora
