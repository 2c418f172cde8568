#pragma once
// The SMS saved-message box: six saved SMS messages a page; a chosen one becomes the SMS text.

#include <array>
#include <string>
#include <vector>

#include "client/compose/saved_msg_box_dialog.h"
#include "client/compose/saved_msg_controls.h"
#include "client/view/view_popup.h"

namespace pellora {

class CClickEdit;
class MainViewHost;

/// "메세지 저장함": lists the user's saved SMS messages from the web server six to a page, pages
/// through them, deletes one on the server, or chooses one for the main view's SMS text.
class CSMSMsgBoxDlg : public SavedMsgBoxDialog {
  public:
    /// Control ids.
    static constexpr int kTemplateId = 144;
    static constexpr int kPrevId = kSavedPrevId;
    static constexpr int kNextId = kSavedNextId;
    static constexpr std::array<int, 6> kSlotIds{1001, 1002, 1003, 1004, 1005, 1006};
    static constexpr std::array<int, 6> kSelectIds{1026, 1030, 1032, 1028, 1034, 1036};
    static constexpr std::array<int, 6> kDeleteIds{1027, 1031, 1033, 1029, 1035, 1037};
    /// Timer 1: the first page after opening, and a refill after every paint.
    static constexpr int kFirstShowMs = 500;
    static constexpr int kPaintShowMs = 250;

    /// The box (template 144) with parent as its window parent; call SetOwner before ShowModal.
    explicit CSMSMsgBoxDlg(wxWindow* parent = nullptr);

    /// The main view that receives a chosen message (not owned).
    void SetOwner(MainViewHost* owner) { m_pOwner = owner; }

    /// Loads the list, sets the title and arms timer 1.
    void OnInitDialog() override;
    /// 선택 of slot n (1 to 6), also a double click on its edit.
    void OnSelect(int n) override;

    /// The slot edit n (1 to 6).
    CClickEdit* Slot(int n) const { return m_editSlot[static_cast<std::size_t>(n - 1)]; }

  private:
    // SavedMsgBoxWindow.
    void ShowSlots(const std::vector<const CMsgBoxItem*>& slots) override;
    void ShowError(const char* text) override;

    MainViewHost* MainView() const override { return m_pOwner; }
    void BuildControls();
    void OnEditDblClk(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);

    MainViewHost* m_pOwner = nullptr;
    std::array<CClickEdit*, 6> m_editSlot{};
};

/// The view's smsMessageBox entry: runs a CSMSMsgBoxDlg with the view as owner.
ViewModalRunner MakeSmsMsgBoxRunner();

}  // namespace pellora
