#pragma once
// A pane of the MMS saved box: the pictures and the text of one slot, scrolled vertically.

#include <array>
#include <string>

#include "client/widgets/pixel_scroll_pane.h"

namespace pellora {

class CHandCursorEdit;
class CMMSMsgBoxDlg;
class CPictureStatic2;

/// The scrolling pane of slot 1, 2 or 3 (190 x 410): pictures 50000 to 50002 at (0, 0),
/// (0, 148), (0, 296), each 173 x 148, and the content edit 50003 from (0, 444). The toolkit
/// takes no window id that high: the controls get ids of their own. A double click on a
/// picture or the edit chooses the pane's slot in its box; the hand cursor shows everywhere. The
/// controls lie on the pane's content; it scrolls vertically only, in pixels, as a
/// PixelScrollPane.
class CViewMMSRMsgScroll : public PixelScrollPane {
  public:
    /// The control numbers of the pictures and the content edit.
    static constexpr std::array<int, 3> kPictureIds{50000, 50001, 50002};
    static constexpr int kEditId = 50003;
    /// The content edit's font size and its first text.
    static constexpr int kFontPoints = 12;
    static constexpr const char* kPlaceholder = " 내용... ";

    /// The pane of slot (1 to 3) at pos of parent.
    CViewMMSRMsgScroll(wxWindow* parent, const wxPoint& pos, int slot);
    /// Stops the pictures' animations.
    ~CViewMMSRMsgScroll() override;

    /// Creates the pictures with the placeholder and the content edit with its first text.
    void OnInitialUpdate();
    /// The box that receives the pane's choice (not owned).
    void SetOwner(CMMSMsgBoxDlg* owner) { m_pOwner = owner; }
    /// The slot the pane reports.
    int Slot() const { return m_slot; }

    /// Picture k (0 to 2) shows the placeholder on white.
    void ShowPlaceholder(int k);
    /// Picture k (0 to 2) loads the file on white; false when it does not load (the control
    /// then keeps the placeholder).
    bool ShowPicture(int k, const std::string& path);
    /// The content edit holds text and is sized for it, the pane's scroll total with it.
    void ShowText(const wxString& text);
    /// The content edit becomes empty; sizes stay.
    void ClearText();
    /// The text the content edit shows.
    wxString Text() const;
    /// The pane's scroll total (pixels).
    int ScrollTotal() const;

    std::array<CPictureStatic2*, 3> m_pPicture{};  ///< controls 50000 to 50002
    CHandCursorEdit* m_pEdit = nullptr;            ///< control 50003
    CMMSMsgBoxDlg* m_pOwner = nullptr;             ///< the box (not owned)

  private:
    void Choose();

    int m_slot;
};

}  // namespace pellora
