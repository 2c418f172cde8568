#pragma once
// The MMS image viewer: one picture file at its own size in a scrolling, resizable window.

#include <wx/gdicmn.h>

#include <string>

#include "client/compose/picture_fit.h"
#include "client/widgets/scrolling_dialog.h"

namespace pellora {

class CPictureStatic3;

/// The modal window of 원사이즈보기 (template 297, ":::: MMS 이미지보기"): the picture at the
/// client area's top-left corner, scroll bars when the window is smaller than the picture, a
/// size grip when it fits. Enter, Esc and the close box close it; closing stops a GIF's
/// animation.
class CMMSImageViewDlg : public CScrollingDialog {
  public:
    static constexpr int kTemplateId = 297;
    static constexpr int kPictureId = 1061;

    /// The viewer with the given parent (nullptr for none).
    explicit CMMSImageViewDlg(wxWindow* parent);
    ~CMMSImageViewDlg() override;

    /// The picture file to show; set before the window is shown.
    void SetImagePath(const std::string& path) { m_strImagePath = path; }
    /// Loads and places the picture, sizes the window and prepares scrolling and the grip; runs
    /// once.
    bool OnInitDialog() override;
    /// The initialisation, then the modal run.
    int ShowModal() override;
    /// Stops the animation and ends the modal run.
    void EndModal(int retCode) override;

    CPictureStatic3* m_wndPicture = nullptr;  ///< control 1061
    std::string m_strImagePath;               ///< the picture file
    wxRect m_rcTemplateClient;                ///< the client area as created from the template
    PictureSize m_sizeImage;                  ///< the picture's size after a successful load

  private:
    void OnGetMinMaxInfo();
    void OnCharHook(wxKeyEvent& event);

    bool m_initialised = false;
};

}  // namespace pellora
