// The main view's send steps: the build behind 발송데이터 미리보기, the run behind 전송하기,
// their timers, and the send list's share of 행삭제.
#include <wx/eventfilter.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>

#include "client/send/mms_upload.h"
#include "client/send/pellora2_view.h"
#include "client/send/recipient_grid.h"
#include "client/send/reject_number_reader.h"
#include "client/send/send_list_builder.h"
#include "client/send/send_preview_rows.h"
#include "client/send/send_run.h"
#include "client/send/view_send_link.h"
#include "platform/settings.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {

// Makes the builder, the run and the link that routes their calls back to the view. The one timer
// binding serves both the build timer and the run's timers, which OnTimer sorts by id.
void CPellora2View::MakeSend() {
    // The constructor checked that the services bring both.
    const Clock& clock = *m_services.clock;
    AsyncSocketFactory& sockets = *m_services.sockets;
    m_sendLink = std::make_unique<ViewSendLink>(*this);
    // The lambda reads the work directory when the builder calls it, not when this line runs.
    m_sendBuilder = std::make_unique<SendListBuilder>(
        m_state, m_grid->Model(), m_boxes, clock,
        [this] { return LoadRejectNumbers(m_state.m_szWorkDir); }, WxOwnerWindow::Of(this));
    m_sendRun = std::make_unique<SendRun>(
        *m_sendLink,
        SendRunServices{m_state, m_boxes, clock, sockets, &m_http, settings::ServiceHost(),
                        settings::SendPort(), settings::WebPort(), WxOwnerWindow::Of(this)});
    Bind(wxEVT_TIMER, &CPellora2View::OnTimer, this);
}

void CPellora2View::OnTimer(wxTimerEvent& event) {
    if (event.GetId() == kBuildTimer) {
        ContinueBuild();
        return;
    }
    // Any id other than kBuildTimer goes to the run. An id the run does not handle is skipped on
    // to other handlers.
    if (!m_sendRun->OnTimer(event.GetId())) event.Skip();
}

// A snapshot of the form members, so it must follow UpdateData(true) to reflect the controls.
// Placeholders 1 to 4 fill slots 0 to 3.
SendBuildForm CPellora2View::BuildForm() {
    SendBuildForm form;
    form.msgType = m_nMsgType;
    form.dedupe = m_bDedupe;
    form.ownReject = m_bOwnReject;
    form.reserve = m_nReserve;
    form.split = m_bSplit;
    for (int n = 1; n <= 4; ++n) {
        form.combine[n - 1] = Combine(n);
        form.combineColumn[n - 1] = CombineList(n).selection;
        form.combineText[n - 1] = CombineList(n).SelectedText();
    }
    form.receiverColumn = m_comboReceiverCol.selection;
    form.callbackSelection = m_comboCallback.selection;
    form.callbackText = m_comboCallback.SelectedText();
    form.splitInterval = m_comboSplitInterval.SelectedText();
    form.splitCount = m_strSplitCount;
    form.sendFrom = m_strSendFrom;
    form.sendTo = m_strSendTo;
    form.smsText = MessageText();
    form.reserveDate = m_dateReserve;
    form.reserveHour = m_comboHour.SelectedText();
    form.reserveMinute = m_comboMinute.SelectedText();
    return form;
}

namespace {

// How long one step of a build keeps the event loop.
constexpr auto kBuildSlice = std::chrono::milliseconds(40);

// Holds the user's pointer and keyboard input to one top-level window (the main window) while
// a build runs, as the build holds that window; other windows, a box among them, still take it.
class BuildInputHold : public wxEventFilter {
  public:
    // Adding the filter here and removing it in the destructor ties the hold to this object's
    // lifetime, so resetting m_buildHold ends it. Copying is deleted so that the filter is never
    // removed twice.
    explicit BuildInputHold(wxWindow* top) : m_top(top) { wxEvtHandler::AddFilter(this); }
    ~BuildInputHold() override { wxEvtHandler::RemoveFilter(this); }
    BuildInputHold(const BuildInputHold&) = delete;
    BuildInputHold& operator=(const BuildInputHold&) = delete;

    // Only pointer and key events aimed at a window under the held top-level window are swallowed
    // (Event_Processed). Everything else passes, including the paint and timer events the build
    // needs.
    int FilterEvent(wxEvent& event) override {
        if (!IsInput(event.GetEventType())) return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (window == nullptr || wxGetTopLevelParent(window) != m_top) return Event_Skip;
        return Event_Processed;
    }

  private:
    static bool IsInput(wxEventType type) {
        static const wxEventType kInput[] = {
            wxEVT_LEFT_DOWN,    wxEVT_LEFT_UP,       wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
            wxEVT_MIDDLE_UP,    wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN,  wxEVT_RIGHT_UP,
            wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,     wxEVT_AUX1_UP,     wxEVT_AUX2_DOWN,
            wxEVT_AUX2_UP,      wxEVT_MOUSEWHEEL,    wxEVT_KEY_DOWN,    wxEVT_KEY_UP,
            wxEVT_CHAR,         wxEVT_CHAR_HOOK};
        return std::find(std::begin(kInput), std::end(kInput), type) != std::end(kInput);
    }

    wxWindow* m_top;
    // The busy cursor shows for exactly as long as the hold exists.
    wxBusyCursor m_busy;
};

}  // namespace

// A running build makes this call a no-op. When Start fails, or the first 40 ms step already
// finishes the list, EndBuild runs at once. Only an unfinished build gets the hold and the timer.
void CPellora2View::OnPreviewSendData() {
    if (m_sendBuilder->Running()) return;
    UpdateData(true);
    if (m_sendBuilder->Start(
            BuildForm(), dynamic_cast<const SendEditorSource*>(m_pLMSEditDlg),
            dynamic_cast<const SendEditorSource*>(m_pMMSEditDlg), m_sendRun->Active(),
            SendBuildTarget{m_listSend, m_nEstimatedBytes, m_nImageCount, m_bCombined},
            *m_sendLink) &&
        !m_sendBuilder->Step(kBuildSlice)) {
        // A large list: built in steps, the window's input held until the build's box.
        m_buildHold = std::make_unique<BuildInputHold>(wxGetTopLevelParent(this));
        // A 1 ms one-shot timer instead of a loop lets paint, socket and other timer events run
        // before the next step.
        m_buildTimer.StartOnce(1);
        return;
    }
    EndBuild();
}

void CPellora2View::ContinueBuild() {
    // A timer that fires after the build has ended does nothing.
    if (!m_sendBuilder->Running()) return;
    if (!m_sendBuilder->Step(kBuildSlice)) {
        m_buildTimer.StartOnce(1);
        return;
    }
    EndBuild();
}

void CPellora2View::EndBuild() {
    // The hold goes before Finish, so the window takes input again whatever Finish reports. Only a
    // Built outcome puts the new list in the preview rows.
    m_buildHold.reset();
    if (m_sendBuilder->Finish() == SendBuildOutcome::Built) m_previewRows.Show(m_listSend);
}

void CPellora2View::OnSend() { m_sendRun->OnSend(); }

void CPellora2View::DropPreviewItems(int firstRow, int count) {
    // TakeRows gives the item numbers of the removed preview rows. The lookup below uses
    // binary_search, so the numbers must be in ascending order.
    const std::vector<int> numbers = m_previewRows.TakeRows(firstRow, count);
    if (numbers.empty()) return;
    // The run is told which items leave while they still exist. Only then are they removed from
    // the list.
    m_sendRun->ItemsLeaving([&](const CSendRowItem& item) {
        return std::binary_search(numbers.begin(), numbers.end(), item.m_nPreviewRow);
    });
    RemoveNumberedItems(m_listSend, numbers);
}

void CPellora2View::ClearSendList() {
    // Every item leaves: the run is told first, then the list is emptied.
    m_sendRun->ItemsLeaving([](const CSendRowItem&) { return true; });
    m_listSend.clear();
}

}  // namespace pellora
