/*
 * Builds the main view's send list for the preview and hands sends to SendRun. A preview click
 * reads the form into a SendBuildForm and starts SendListBuilder. If the first step does not
 * finish, the window's input is held, a busy cursor is shown, and one-shot ticks of m_buildTimer
 * run 40 ms steps until EndBuild releases both and shows the rows. OnTimer splits the build's tick
 * from the run's, since all these timers live on the view.
 */
#include "client/view/view_send.h"

#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "client/recipients/recipient_grid.h"
#include "client/rejects/reject_number_reader.h"
#include "client/sending/mms_upload.h"
#include "client/sending/send_list_builder.h"
#include "client/sending/send_preview_rows.h"
#include "client/sending/send_run.h"
#include "client/view/pellora2_view.h"
#include "client/view/view_send_link.h"
#include "platform/settings.h"
#include "platform/wx/wx_input_hold.h"
#include "platform/wx/wx_owner_window.h"

namespace pellora {

// m_sendLink is made first because SendRun keeps a reference to it; declared before the builder
// and the run, it is also destroyed after them.
ViewSend::ViewSend(CPellora2View& view, const MainViewServices& services)
    : m_view(view), m_buildTimer(&view, kBuildTimer) {
    // The view checked that the services bring both.
    const Clock& clock = *services.clock;
    AsyncSocketFactory& sockets = *services.sockets;
    SharedState& state = view.State();
    const OwnerWindow owner = WxOwnerWindow::Of(&view);
    m_sendLink = std::make_unique<ViewSendLink>(view);
    // The lambda reads the reject numbers only when the builder calls it, from the work folder
    // that state holds at that time.
    m_sendBuilder = std::make_unique<SendListBuilder>(
        state, view.m_grid->Model(), view.Boxes(), clock,
        [&state] { return LoadRejectNumbers(state.m_szWorkDir); }, owner);
    m_sendRun = std::make_unique<SendRun>(
        *m_sendLink,
        SendRunServices{state, view.Boxes(), clock, sockets, &view.Http(), settings::ServiceHost(),
                        settings::SendPort(), settings::WebPort(), owner});
    // One handler serves every timer the view owns: the build's id here, and the run's ids through
    // ViewSendLink.
    view.Bind(wxEVT_TIMER, &ViewSend::OnTimer, this);
}

ViewSend::~ViewSend() = default;

void ViewSend::OnTimer(wxTimerEvent& event) {
    if (event.GetId() == kBuildTimer) {
        ContinueBuild();
        return;
    }
    // Ids the run does not take go on to the view's other timer handlers.
    if (!m_sendRun->OnTimer(event.GetId())) event.Skip();
}

SendBuildForm ViewSend::BuildForm() {
    const CPellora2View& v = m_view;
    SendBuildForm form;
    form.msgType = v.m_nMsgType;
    form.dedupe = v.m_bDedupe;
    form.ownReject = v.m_bOwnReject;
    form.reserve = v.m_nReserve;
    form.split = v.m_bSplit;
    // The combine slots are numbered 1 to 4 on the view and stored at indexes 0 to 3.
    for (int n = 1; n <= 4; ++n) {
        form.combine[n - 1] = m_view.Combine(n);
        form.combineColumn[n - 1] = m_view.CombineList(n).selection;
        form.combineText[n - 1] = m_view.CombineList(n).SelectedText();
    }
    form.receiverColumn = v.m_comboReceiverCol.selection;
    form.callbackSelection = v.m_comboCallback.selection;
    form.callbackText = v.m_comboCallback.SelectedText();
    form.splitInterval = v.m_comboSplitInterval.SelectedText();
    form.splitCount = v.m_strSplitCount;
    form.sendFrom = v.m_strSendFrom;
    form.sendTo = v.m_strSendTo;
    form.smsText = v.MessageText();
    form.reserveDate = v.m_dateReserve;
    form.reserveHour = v.m_comboHour.SelectedText();
    form.reserveMinute = v.m_comboMinute.SelectedText();
    return form;
}

namespace {

// How long one step of a build keeps the event loop.
constexpr auto kBuildSlice = std::chrono::milliseconds(40);

// One gate is shared by every ViewSend, kept in a function-local static.
std::function<bool()>& StepGate() {
    static std::function<bool()> gate;
    return gate;
}

}  // namespace

void ViewSend::OnPreviewSendData() {
    if (m_sendBuilder->Running()) return;
    CPellora2View& v = m_view;
    v.UpdateData(true);
    // When Start refuses, or the first step already finishes, EndBuild runs at once and no hold is
    // made. Each dynamic_cast gives null for a null editor pointer or one that is not a
    // SendEditorSource.
    if (m_sendBuilder->Start(
            BuildForm(), dynamic_cast<const SendEditorSource*>(v.m_pLMSEditDlg),
            dynamic_cast<const SendEditorSource*>(v.m_pMMSEditDlg), m_sendRun->Active(),
            SendBuildTarget{v.m_listSend, v.m_nEstimatedBytes, v.m_nImageCount, v.m_bCombined},
            *m_sendLink) &&
        !StepBuild()) {
        // A large list: built in steps, the window's input held until the build's box.
        m_buildHold = std::make_unique<WxInputHold>(*wxGetTopLevelParent(&v));
        m_buildBusy = std::make_unique<wxBusyCursor>();
        m_buildTimer.StartOnce(1);
        return;
    }
    EndBuild();
}

void ViewSend::SetStepGate(std::function<bool()> gate) { StepGate() = std::move(gate); }

bool ViewSend::StepBuild() {
    const std::function<bool()>& gate = StepGate();
    // A closed gate leaves the build untouched, and ContinueBuild asks again on the next tick.
    if (gate && !gate()) return false;
    return m_sendBuilder->Step(kBuildSlice);
}

void ViewSend::ContinueBuild() {
    // A tick that arrives after the build ended does nothing.
    if (!m_sendBuilder->Running()) return;
    if (!StepBuild()) {
        m_buildTimer.StartOnce(1);
        return;
    }
    EndBuild();
}

void ViewSend::EndBuild() {
    // Both resets do nothing when the build finished without steps.
    m_buildHold.reset();
    m_buildBusy.reset();
    if (m_sendBuilder->Finish() == SendBuildOutcome::Built)
        m_view.m_previewRows.Show(m_view.m_listSend);
}

void ViewSend::OnSend() { m_sendRun->OnSend(); }

void ViewSend::DropPreviewItems(int firstRow, int count) {
    // binary_search needs the numbers in ascending order. The run learns which items leave before
    // they are removed from the list.
    const std::vector<int> numbers = m_view.m_previewRows.TakeRows(firstRow, count);
    if (numbers.empty()) return;
    m_sendRun->ItemsLeaving([&](const CSendRowItem& item) {
        return std::binary_search(numbers.begin(), numbers.end(), item.m_nPreviewRow);
    });
    RemoveNumberedItems(m_view.m_listSend, numbers);
}

void ViewSend::ClearSendList() {
    m_sendRun->ItemsLeaving([](const CSendRowItem&) { return true; });
    m_view.m_listSend.clear();
}

}  // namespace pellora
