#pragma once
// The MMS saved-message box: three saved MMS messages a page, with their pictures; a chosen one
// goes into the MMS editor, pictures included.

#include <array>
#include <string>
#include <vector>

#include "client/compose/mms_editor_services.h"
#include "client/compose/mms_picture_download.h"
#include "client/compose/saved_msg_box_dialog.h"
#include "client/compose/saved_msg_controls.h"
#include "platform/message_box.h"

namespace pellora {

class CHandCursorEdit;
class CMMSEditDlg;
class MainViewHost;
class CViewMMSRMsgScroll;

/// "[MMS] 메세지 저장함": lists the user's saved MMS messages three to a page, each slot a title
/// edit and a scrolling pane of pictures and text. While opening it downloads every picture of
/// the list into the working folder's imgtemp; a choice hands title, body and the pictures'
/// paths there to the MMS editor.
class CMMSMsgBoxDlg : public SavedMsgBoxDialog {
  public:
    /// Control ids.
    static constexpr int kTemplateId = 281;
    static constexpr int kPrevId = kSavedPrevId;
    static constexpr int kNextId = kSavedNextId;
    static constexpr std::array<int, 3> kTitleIds{1001, 1002, 1009};
    static constexpr std::array<int, 3> kSelectIds = kSavedSelectIds3;
    static constexpr std::array<int, 3> kDeleteIds = kSavedDeleteIds3;
    /// Timer 1: the first page, after every picture was downloaded.
    static constexpr int kFirstShowMs = 500;
    /// The panes' places in the box's client area (pixels).
    static constexpr std::array<int, 3> kPaneX{48, 334, 621};
    static constexpr int kPaneY = 109;
    /// What "서버와의 통신 에러.!" reports: a picture download could not be started.
    static constexpr const char* kDownloadError = "서버와의 통신 에러.!";

    /// The box (template 281) with parent as its window parent, showing its boxes through
    /// boxes; call SetOwner before ShowModal. download fetches one picture (by default from the
    /// service host's fileSave/).
    explicit CMMSMsgBoxDlg(MessageBoxService& boxes, wxWindow* parent = nullptr,
                           MmsPictureDownloader download = {});

    /// The MMS editor that receives a chosen message (not owned).
    void SetOwner(CMMSEditDlg* owner) { m_pOwner = owner; }

    /// Loads the list and downloads the pictures; when every download could be started, arms
    /// timer 1 and sets the title.
    void OnInitDialog() override;
    /// 선택 of slot n (1 to 3), also a double click on its title edit.
    void OnSelect(int n) override;
    /// The same choice, from the pane of slot n.
    void SelectItem(int n);
    /// Empties the titles and the pane texts; the placeholder into all nine pictures.
    void ClearSlots();

    /// The title edit and the pane of slot n (1 to 3).
    CHandCursorEdit* TitleEdit(int n) const { return m_editTitle[static_cast<std::size_t>(n - 1)]; }
    CViewMMSRMsgScroll* View(int n) const { return m_pView[static_cast<std::size_t>(n - 1)]; }
    /// The local path of picture k (1 to 3) of slot s (1 to 3) shown now; empty for none.
    const std::string& ImagePath(int s, int k) const {
        return m_szImagePath[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(k - 1)];
    }

  private:
    // SavedMsgBoxWindow.
    void ShowSlots(const std::vector<const CMsgBoxItem*>& slots) override;
    void ShowError(const char* text) override;

    MainViewHost* MainView() const override;
    void BuildControls();
    void OnEditDblClk(wxCommandEvent& event);
    std::string WorkDir() const;
    /// The local files of the pictures: the compose pane's, or the box's own without one.
    MmsPictureNames& PictureNames();

    MessageBoxService& m_boxes;
    MmsPictureDownloader m_download;
    MmsPictureNames m_pictureNames;
    CMMSEditDlg* m_pOwner = nullptr;
    std::array<CHandCursorEdit*, 3> m_editTitle{};
    std::array<CViewMMSRMsgScroll*, 3> m_pView{};
    std::array<std::array<std::string, 3>, 3> m_szImagePath{};
    std::array<std::array<bool, 3>, 3> m_bImageLoaded{};
};

/// The MMS editor's messageBox entry: runs a CMMSMsgBoxDlg with the editor as owner, showing
/// its boxes through boxes (which must outlive every box).
MmsModalRunner MakeMmsMsgBoxRunner(MessageBoxService& boxes);

}  // namespace pellora
