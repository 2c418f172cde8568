#pragma once
// The MMS compose pane: three picture slots above a body edit that grows with its text.

#include <wx/menu.h>
#include <wx/timer.h>

#include <array>
#include <string>
#include <vector>

#include "client/compose/mms_editor_services.h"
#include "client/compose/mms_picture_names.h"
#include "client/compose/mms_picture_slots.h"
#include "client/widgets/pixel_scroll_pane.h"
#include "platform/message_box.h"
#include "platform/ui_seams.h"

namespace pellora {

class CMMSBodyEdit;
class CMMSEditDlg;
class CPictureStatic;

/// The compose pane (a child of the editor; the toolkit takes no id as high as kId, so it gets
/// one of its own): slots 30000 to 30002 at (1, 0), (1, 148),
/// (1, 296) and the body edit 30003 from (1, 444), on the pane's content; it scrolls vertically
/// only, in pixels, as a PixelScrollPane.
class CMMSSendView : public PixelScrollPane {
  public:
    static constexpr int kId = 59648;
    static constexpr int kFirstSlotId = 30000;
    /// Slot menu commands: 파일열기, 원사이즈보기, 그림삭제 / 파일삭제 of each slot; a slot
    /// without picture has its own 파일열기.
    static constexpr int kOpenWithPicture[3] = {32801, 32805, 32809};
    static constexpr int kViewOriginal[3] = {32802, 32806, 32810};
    static constexpr int kDelete[3] = {32803, 32807, 32811};
    static constexpr int kOpenEmpty[3] = {32804, 32808, 32812};
    /// The toolkit takes no menu id as high as the commands: their items carry the command less
    /// this shift.
    static constexpr int kMenuItemShift = 0x4000;

    /// The pane at pos of parent with the given size; boxes and chooser outlive it.
    CMMSSendView(wxWindow* parent, const wxPoint& pos, const wxSize& size, MessageBoxService& boxes,
                 FileChooser& chooser, MmsImageViewer imageViewer);
    ~CMMSSendView() override;

    /// Creates the slots and the body edit, the placeholders and the scroll height.
    void OnInitialUpdate();
    /// The editor the pane lies in.
    void SetOwner(CMMSEditDlg* owner) { m_pOwner = owner; }

    /// The placeholder picture into every slot; every path "" and size 0.
    void ResetImageSlots();
    /// The pop-up menu of a slot (control id), at the cursor.
    void ShowSlotMenu(int slotId);
    /// Fills menu with the items of a slot's (index 0 to 2) pop-up; false when it has none.
    bool FillSlotMenu(int slot, wxMenu& menu) const;
    /// The menu commands of ShowSlotMenu's pop-ups.
    void OnMenuCommand(int commandId);
    /// Asks for a picture file and puts it into the slot (index 0 to 2).
    void OpenImage(int slot);
    /// Shows the picture file at its own size.
    void ViewOriginal(const std::string& path);
    /// A drop of files onto target (the window under the drop point, nullptr for none).
    void OnDropFiles(wxWindow* target, const std::vector<std::string>& files);
    /// Puts a picture file into a slot (index 0 to 2) without the name tests, as the saved box
    /// does; false, the slot as it was, when the file does not load as a picture.
    bool FillSlot(int slot, const std::string& path);
    /// The menu ids of the pop-up the slot would show now.
    std::vector<int> SlotMenuCommands(int slot) const;

    /// Invalidates the body edit, the slots and the pane.
    void RepaintAll();

    /// The slots' paths and sizes.
    const MmsPictureSlots& Slots() const { return m_slots; }
    /// The local files of the saved box's downloads, which the slots may refer to.
    MmsPictureNames& PictureNames() { return m_pictureNames; }

    std::array<CPictureStatic*, 3> m_pPicture{};  ///< slots 30000 to 30002
    CMMSBodyEdit* m_editBody = nullptr;           ///< control 30003
    CMMSEditDlg* m_pOwner = nullptr;              ///< the editor

  private:
    void ShowPlaceholder(int slot);
    /// FillSlot for a file the user chose or dropped: one that does not load is refused.
    void FillChosenSlot(int slot, const std::string& path);
    int SlotOf(const wxWindow* window) const;
    void ShowBox(const char* utf8);
    void OnTimer(wxTimerEvent& event);

    MessageBoxService& m_boxes;
    FileChooser& m_chooser;
    MmsImageViewer m_imageViewer;
    MmsPictureSlots m_slots;
    MmsPictureNames m_pictureNames;
    wxTimer m_raiseTimer;
};

}  // namespace pellora
