/*
 * The MMS saved-message box shows up to three saved messages side by side, each in a telephone
 * picture holding a read-only title edit, a body pane with three picture places, and select and
 * delete buttons. Loading goes through SavedMsgBoxDialog; after the first load, every item's
 * pictures are downloaded into the work directory before the first page is shown on a timer.
 * ShowSlots fills a page and records, per slot and picture, the local path and whether it
 * displayed. Choosing a slot resets the editor's compose pane, puts the slot's title and body into
 * the editor, refills the compose slots from the pictures that loaded, and ends the box.
 */
#include "client/compose/mms_msg_box_dlg.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "client/compose/lms_phone_picture.h"
#include "client/compose/mms_edit_dlg.h"
#include "client/compose/mms_msg_pane.h"
#include "client/compose/mms_msg_pane_layout.h"
#include "client/compose/mms_send_view.h"
#include "client/compose/saved_msg_controls.h"
#include "client/compose/saved_msg_texts.h"
#include "client/shell/shared_state.h"
#include "client/view/main_view_host.h"
#include "client/widgets/edit_dblclk.h"
#include "client/widgets/hand_cursor_edit.h"
#include "platform/settings.h"

namespace pellora {
namespace {

constexpr std::size_t kMmsBoxReadSize = 4096;

// The telephone behind each slot: its screen holds the title edit and, below it, the pane.
constexpr int kPhoneSide = 12;    // the screen's left edge in the telephone
constexpr int kPaneInPhone = 70;  // the pane's top in the telephone
// The telephone starts 70 pixels above the pane, so the pane lands at kPaneY in the dialog.
constexpr int kPhoneY = CMMSMsgBoxDlg::kPaneY - kPaneInPhone;
constexpr int kPhoneWidth = kMmsMsgPaneWidth + 2 * kPhoneSide;
// The telephone is the pane's height plus 70 pixels above it and 44 below.
constexpr int kPhoneHeight = kPaneInPhone + kMmsMsgPaneHeight + 44;
constexpr int kTitleY = 34;
constexpr int kTitleHeight = 26;
constexpr int kButtonWidth = 92;
constexpr int kButtonHeight = 30;
constexpr int kButtonsY = kPhoneY + kPhoneHeight + 8;
constexpr int kBottomY = kButtonsY + kButtonHeight + 14;
constexpr int kClientWidth = 860;
// The buttons sit 8 pixels under the telephones, the bottom row 14 pixels under them, and the
// client area ends 12 pixels under the bottom row.
constexpr int kClientHeight = kBottomY + kButtonHeight + 12;

SavedMsgBoxConfig MmsBoxConfig() {
    return {"[MMS] 메세지 저장함", 3, kMmsSavedWidths, "getmmsmsg.jsp", "delmmsmsg.jsp"};
}

const std::string& PictureName(const CMsgBoxItem& item, std::size_t k) {
    // k 0 gives the first name, 1 the second, and every other k the third.
    return k == 0 ? item.m_szImg1 : k == 1 ? item.m_szImg2 : item.m_szImg3;
}

}  // namespace

CMMSMsgBoxDlg::CMMSMsgBoxDlg(MessageBoxService& boxes, wxWindow* parent,
                             MmsPictureDownloader download)
    : SavedMsgBoxDialog(parent, kTemplateId, "메시지 저장함 [MMS]",
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, MmsBoxConfig(), kMmsBoxReadSize),
      m_boxes(boxes),
      m_download(
          download
              ? std::move(download)
              : MmsPictureDownloader([this](std::string_view serverName, const std::string& path) {
                    // The owner's main view is looked up when a download runs, not when the box is
                    // made.
                    return DownloadMmsPicture(SavedOwnerHttp(MainView()), settings::ServiceHost(),
                                              settings::WebPort(), serverName, path);
                })) {
    // The controls must exist before WireButtons binds the select and delete ids.
    BuildControls();
    WireButtons(kSelectIds, kDeleteIds);
}

void CMMSMsgBoxDlg::BuildControls() {
    SetClientSize(kClientWidth, kClientHeight);
    for (std::size_t i = 0; i < 3; ++i) {
        auto* phone = new LmsPhonePicture(this, wxSize(kPhoneWidth, kPhoneHeight));
        // Each telephone is offset left by kPhoneSide so that its screen, and the pane in it,
        // lines up with kPaneX[i].
        phone->Move(kPaneX[i] - kPhoneSide, kPhoneY);
        // The title edit and the pane are children of the telephone, so their positions are
        // relative to it.
        m_editTitle[i] = new CHandCursorEdit(phone, kTitleIds[i], {}, wxPoint(kPhoneSide, kTitleY),
                                             wxSize(kMmsMsgPaneWidth, kTitleHeight),
                                             wxTE_READONLY | wxBORDER_SIMPLE);
        // A double click on a title edit reaches the telephone it lies on.
        phone->Bind(EVT_EN_EDIT_DBLCLK, &CMMSMsgBoxDlg::OnEditDblClk, this);
        m_pView[i] = new CViewMMSRMsgScroll(phone, wxPoint(kPhoneSide, kPaneInPhone),
                                            static_cast<int>(i) + 1);
        m_pView[i]->OnInitialUpdate();
        m_pView[i]->SetOwner(this);
        new wxButton(this, kSelectIds[i], wxString::FromUTF8(saved_texts::kSelect),
                     wxPoint(kPaneX[i], kButtonsY), wxSize(kButtonWidth, kButtonHeight));
        new wxButton(this, kDeleteIds[i], wxString::FromUTF8(saved_texts::kDelete),
                     wxPoint(kPaneX[i] + kMmsMsgPaneWidth - kButtonWidth, kButtonsY),
                     wxSize(kButtonWidth, kButtonHeight));
    }
    const wxSize button(kButtonWidth, kButtonHeight);
    new wxButton(this, kPrevId, wxString::FromUTF8(saved_texts::kPrev),
                 wxPoint(kPaneX[0], kBottomY), button);
    new wxButton(this, kNextId, wxString::FromUTF8(saved_texts::kNext),
                 wxPoint(kPaneX[0] + kButtonWidth + 8, kBottomY), button);
    // The close button uses wxID_CANCEL.
    new wxButton(this, wxID_CANCEL, wxString::FromUTF8(saved_texts::kClose),
                 wxPoint(kPaneX[2] + kMmsMsgPaneWidth - kButtonWidth, kBottomY), button);
}

void CMMSMsgBoxDlg::OnInitDialog() {
    // Nothing more runs when LoadOnce returns false.
    if (!LoadOnce()) return;
    bool started = true;
    {
        wxBusyCursor busy;
        // The busy cursor covers only the downloads.
        started = DownloadMmsPictures(m_box.Items(), WorkDir(), PictureNames(), m_download);
    }
    if (!started) {
        // No page and the template's caption until 이전 or 다음.
        ShowError(kDownloadError);
        return;
    }
    // The first page is shown when the one-shot timer fires.
    m_timer.StartOnce(kFirstShowMs);
    m_box.UpdateTitle();
}

// The main view is the editor's owner; without an editor there is none.
MainViewHost* CMMSMsgBoxDlg::MainView() const { return m_pOwner ? m_pOwner->m_pOwner : nullptr; }

std::string CMMSMsgBoxDlg::WorkDir() const {
    MainViewHost* view = MainView();
    // Without a main view the work directory is empty.
    return view ? view->State().m_szWorkDir : std::string();
}

MmsPictureNames& CMMSMsgBoxDlg::PictureNames() {
    // The compose pane keeps the names as long as it may refer to the files.
    if (m_pOwner && m_pOwner->m_pView) return m_pOwner->m_pView->PictureNames();
    // With no compose pane to keep them, the box's own names are used.
    return m_pictureNames;
}

void CMMSMsgBoxDlg::ClearSlots() {
    for (std::size_t i = 0; i < 3; ++i) {
        m_editTitle[i]->ChangeValue(wxString());
        m_pView[i]->ClearText();
        // Every slot shows the placeholder in all three picture places.
        for (int k = 0; k < 3; ++k) m_pView[i]->ShowPlaceholder(k);
    }
}

void CMMSMsgBoxDlg::ShowSlots(const std::vector<const CMsgBoxItem*>& slots) {
    ClearSlots();
    const std::string workDir = WorkDir();
    for (std::size_t s = 0; s < 3; ++s) {
        // Paths and loaded flags are cleared before each slot is filled, so a picture from an
        // earlier page never survives; a slot past the end of slots stays empty.
        m_szImagePath[s].fill(std::string());
        m_bImageLoaded[s].fill(false);
        const CMsgBoxItem* item = s < slots.size() ? slots[s] : nullptr;
        if (!item) continue;
        m_editTitle[s]->ChangeValue(SavedToControl(item->m_szTitle));
        m_pView[s]->ShowText(SavedToControl(item->m_szMsg));
        for (std::size_t k = 0; k < 3; ++k) {
            const std::string& name = PictureName(*item, k);
            if (name.empty()) continue;
            // A name that gives no local file name is no picture.
            m_szImagePath[s][k] = PictureNames().PathFor(workDir, name);
            if (m_szImagePath[s][k].empty()) continue;
            // The flag records whether the picture displayed; OnSelect copies only pictures that
            // did.
            m_bImageLoaded[s][k] =
                m_pView[s]->ShowPicture(static_cast<int>(k), m_szImagePath[s][k]);
        }
    }
}

void CMMSMsgBoxDlg::ShowError(const char* text) { ShowSavedError(m_boxes, this, text); }

void CMMSMsgBoxDlg::SelectItem(int n) { OnSelect(n); }

void CMMSMsgBoxDlg::OnSelect(int n) {
    // Only slot numbers 1 to 3 are taken.
    if (n < 1 || n > 3) return;
    // Only an item shown in the slot can be chosen; then the texts as the slot shows them.
    if (!m_box.Choose(n)) return;
    const std::size_t s = static_cast<std::size_t>(n - 1);
    // The body is taken from the pane, as shown, not from the item.
    const wxString body = m_pView[s]->Text();
    if (body.empty()) {
        ShowError(saved_texts::kNoContent);
        return;
    }
    if (m_pOwner && m_pOwner->m_pView) {
        CMMSSendView* compose = m_pOwner->m_pView;
        // The compose slots are emptied first so that no picture of the earlier message remains.
        compose->ResetImageSlots();
        // PutMessage turns LF into CR LF and cuts both texts to their limits.
        m_pOwner->PutMessage(SavedFromControl(m_editTitle[s]->GetValue()), SavedFromControl(body));
        // A picture that did not load leaves its compose slot empty, on the placeholder.
        for (std::size_t k = 0; k < 3; ++k) {
            if (!m_szImagePath[s][k].empty() && m_bImageLoaded[s][k]) {
                compose->FillSlot(static_cast<int>(k), m_szImagePath[s][k]);
            }
        }
    }
    // The box ends even when there is no editor or compose pane to write into.
    EndChosen();
}

void CMMSMsgBoxDlg::OnEditDblClk(wxCommandEvent& event) {
    const wxObject* object = event.GetEventObject();
    // A zero slot number means the object is none of the title edits, and nothing is selected.
    if (const int n = SavedSlotOf(object, m_editTitle)) OnSelect(n);
}

MmsModalRunner MakeMmsMsgBoxRunner(MessageBoxService& boxes) {
    // The runner opens this box with the editor as its owner.
    return SavedBoxRunner<CMMSMsgBoxDlg, CMMSEditDlg>(boxes);
}

}  // namespace pellora
