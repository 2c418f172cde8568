/*
 * Builds the compose pane's picture area: three picture slots and the body edit on a scrolling
 * content window, with m_slots holding the path and size shown in each slot. A double click on a
 * slot opens a popup menu; menu item ids are the command ids minus kMenuItemShift and are shifted
 * back when the menu answers. The file dialog and file drops both pass the refusal checks of
 * MmsPictureSlots and then load through FillChosenSlot, and every refusal goes out as an error
 * box. OnInitialUpdate creates the controls and has to run first; it also starts a one-shot timer
 * that raises the pane 500 ms later.
 */
#include "client/compose/mms_send_view.h"

#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <fstream>

#include "client/compose/lms_texts.h"
#include "client/compose/mms_body_edit.h"
#include "client/compose/mms_body_layout.h"
#include "client/compose/mms_edit_dlg.h"
#include "client/compose/mms_texts.h"
#include "client/compose/picture_resources.h"
#include "client/compose/picture_statics.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {
namespace {

// Timer id, its delay, and the vertical distance in pixels between the tops of two slots.
constexpr int kRaiseTimerId = 1;
constexpr int kRaiseTimerMs = 500;
constexpr int kSlotStep = 148;

// True when the file can be opened for reading now.
bool Readable(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return file.good();
}

/// Files dropped on the pane or one of its slots, handed to the pane with the window under the
/// drop point.
class PaneDropTarget : public wxFileDropTarget {
  public:
    PaneDropTarget(CMMSSendView& pane, wxWindow& window) : m_pane(pane), m_window(window) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override {
        std::vector<std::string> files;
        for (const wxString& name : names) files.push_back(name.utf8_string());
        // The drop point is relative to the window the target is attached to, so it is turned into
        // screen coordinates to find the window under it.
        wxWindow* target = wxFindWindowAtPoint(m_window.ClientToScreen(wxPoint(x, y)));
        m_pane.OnDropFiles(target, files);
        // Answering true accepts every drop; any refusal is shown by the pane instead.
        return true;
    }

  private:
    CMMSSendView& m_pane;
    wxWindow& m_window;
};

}  // namespace

CMMSSendView::CMMSSendView(wxWindow* parent, const wxPoint& pos, const wxSize& size,
                           MessageBoxService& boxes, FileChooser& chooser,
                           MmsImageViewer imageViewer)
    : PixelScrollPane(parent, wxID_ANY, pos, size, wxBORDER_SIMPLE | wxTAB_TRAVERSAL),
      m_boxes(boxes),
      m_chooser(chooser),
      m_imageViewer(std::move(imageViewer)),
      m_raiseTimer(this, kRaiseTimerId) {
    SetBackgroundColour(*wxWHITE);
    Content()->SetBackgroundColour(*wxWHITE);
}

CMMSSendView::~CMMSSendView() {
    // The timer is stopped first, so no timer event arrives while the pane is being torn down.
    m_raiseTimer.Stop();
    for (CPictureStatic* slot : m_pPicture) {
        if (slot) slot->Stop();
    }
}

void CMMSSendView::OnInitialUpdate() {
    // Vertical scrolling in pixels, none across.
    SetScrollHeight(kMmsPaneHeight);
    ScrollToY(0);

    // Targets sit on the pane, its content and each slot, so a drop anywhere reports the window it
    // landed on.
    SetDropTarget(new PaneDropTarget(*this, *this));
    Content()->SetDropTarget(new PaneDropTarget(*this, *Content()));
    for (int i = 0; i < kMmsSlotCount; ++i) {
        auto* slot = new CPictureStatic(Content(), kFirstSlotId + i, wxPoint(1, i * kSlotStep));
        slot->SetWindowStyleFlag(slot->GetWindowStyleFlag() | wxBORDER_SIMPLE);
        slot->SetDropTarget(new PaneDropTarget(*this, *slot));
        slot->Bind(wxEVT_LEFT_DCLICK,
                   [this, id = kFirstSlotId + i](wxMouseEvent&) { ShowSlotMenu(id); });
        m_pPicture[i] = slot;
        ShowPlaceholder(i);
    }
    m_editBody = new CMMSBodyEdit(Content(), wxPoint(1, kMmsBodyTop));
    m_editBody->SetOwner(this);
    m_editBody->SetFont(wxFont(wxFontInfo(12).FaceName("NanumGothic")));
    m_editBody->ChangeValue(wxString::FromUTF8(lms_texts::kBodyPlaceholder));

    // The wheel over a slot or the body edit scrolls the pane.
    for (wxWindow* child : Content()->GetChildren()) ScrollOnWheel(*child);
    Bind(wxEVT_MENU,
         [this](wxCommandEvent& event) { OnMenuCommand(event.GetId() + kMenuItemShift); });
    Bind(wxEVT_TIMER, &CMMSSendView::OnTimer, this, kRaiseTimerId);
    m_raiseTimer.StartOnce(kRaiseTimerMs);
}

void CMMSSendView::OnTimer(wxTimerEvent&) {
    m_raiseTimer.Stop();
    Raise();
}

void CMMSSendView::ShowPlaceholder(int slot) {
    CPictureStatic* picture = m_pPicture[slot];
    picture->LoadFromResource(kMmsPlaceholderName, kMmsPlaceholderType);
    picture->SetBkColor(*wxWHITE);
    picture->Draw();
}

void CMMSSendView::ResetImageSlots() {
    for (int i = 0; i < kMmsSlotCount; ++i) ShowPlaceholder(i);
    // The pictures and the stored paths are emptied together, so the order rule starts again from
    // slot 0.
    m_slots.Reset();
}

bool CMMSSendView::FillSlot(int slot, const std::string& path) {
    if (slot < 0 || slot >= kMmsSlotCount) return false;
    CPictureStatic* picture = m_pPicture[slot];
    // A file that does not load leaves the slot, its picture, path and size, as it was.
    if (!picture->LoadFileIfPicture(path)) return false;
    const PictureSize size = picture->GetSize();
    m_slots.Fill(slot, path, size.cx, size.cy);
    picture->SetBkColor(*wxWHITE);
    picture->Draw();
    return true;
}

void CMMSSendView::FillChosenSlot(int slot, const std::string& path) {
    if (!FillSlot(slot, path)) ShowBox(mms_texts::kUnsupported);
}

std::vector<int> CMMSSendView::SlotMenuCommands(int slot) const {
    if (slot < 0 || slot >= kMmsSlotCount) return {};
    // A filled slot offers open, view original and delete; an empty slot offers only open, with
    // its own command id.
    if (m_slots.Filled(slot)) return {kOpenWithPicture[slot], kViewOriginal[slot], kDelete[slot]};
    return {kOpenEmpty[slot]};
}

bool CMMSSendView::FillSlotMenu(int slot, wxMenu& menu) const {
    const std::vector<int> commands = SlotMenuCommands(slot);
    if (commands.empty()) return false;
    menu.Append(commands[0] - kMenuItemShift, wxString::FromUTF8("파일열기"));
    // Three commands mean a filled slot, the only case with the extra two items; deleting is
    // labelled differently for slot 0.
    if (commands.size() == 3) {
        menu.Append(commands[1] - kMenuItemShift, wxString::FromUTF8("원사이즈보기"));
        menu.Append(commands[2] - kMenuItemShift,
                    wxString::FromUTF8(slot == 0 ? "그림삭제" : "파일삭제"));
    }
    return true;
}

void CMMSSendView::ShowSlotMenu(int slotId) {
    wxMenu menu;
    // For example, the id kFirstSlotId + 1 opens the menu of slot 1.
    if (FillSlotMenu(slotId - kFirstSlotId, menu)) PopupMenu(&menu);
}

void CMMSSendView::OnMenuCommand(int commandId) {
    for (int slot = 0; slot < kMmsSlotCount; ++slot) {
        if (commandId == kOpenWithPicture[slot] || commandId == kOpenEmpty[slot]) {
            OpenImage(slot);
        } else if (commandId == kViewOriginal[slot]) {
            ViewOriginal(m_slots.Slots()[slot].path);
        } else if (commandId == kDelete[slot]) {
            // Deleting empties this slot only, so a later slot can stay filled while an earlier
            // one is empty.
            ShowPlaceholder(slot);
            m_slots.Clear(slot);
        }
    }
}

void CMMSSendView::OpenImage(int slot) {
    if (slot < 0 || slot >= kMmsSlotCount) return;
    const std::optional<std::string> chosen =
        m_chooser.ChooseOpen(std::string(), MmsPictureSlots::OpenFilter(), WxOwnerWindow::Of(this),
                             PatternCase::AsWritten);
    if (!chosen) return;
    const std::string& path = *chosen;
    // The file is opened only for a non-empty path; an empty one counts as unreadable.
    if (const char* refusal = m_slots.OpenRefusal(slot, path, !path.empty() && Readable(path))) {
        ShowBox(refusal);
        return;
    }
    FillChosenSlot(slot, path);
}

void CMMSSendView::ViewOriginal(const std::string& path) {
    if (m_imageViewer && !path.empty()) m_imageViewer(*this, path);
}

int CMMSSendView::SlotOf(const wxWindow* window) const {
    for (int i = 0; i < kMmsSlotCount; ++i) {
        // A null window never matches, so it maps to -1, outside the slots.
        if (window && window == m_pPicture[i]) return i;
    }
    return -1;
}

void CMMSSendView::OnDropFiles(wxWindow* target, const std::vector<std::string>& files) {
    if (!target) return;
    const int slot = SlotOf(target);
    const int count = static_cast<int>(files.size());
    const std::string path = files.empty() ? std::string() : files.front();
    // A drop without files on a slot ends silently, while the same drop outside the slots still
    // gets the outside box from DropRefusal.
    if (slot >= 0 && MmsPictureSlots::DropIgnored(count)) return;
    if (const char* refusal = m_slots.DropRefusal(slot, count, path)) {
        ShowBox(refusal);
        return;
    }
    if (slot < 0 || MmsPictureSlots::DropIgnored(count)) return;
    FillChosenSlot(slot, path);
}

void CMMSSendView::ShowBox(const char* utf8) {
    BoxRequest box;
    box.text = utf8;
    box.icon = BoxIcon::Error;
    // Boxes from this pane carry the owner tag "pane".
    box.owner = "pane";
    box.window = WxOwnerWindow::Of(this);
    m_boxes.Show(box);
}

void CMMSSendView::RepaintAll() {
    if (m_editBody) m_editBody->Refresh();
    for (CPictureStatic* slot : m_pPicture) {
        if (slot) slot->Refresh();
    }
    Refresh();
}

}  // namespace pellora
