/*
 * Runs one send at a time over an asynchronous socket. OnSend checks for items and a login, then
 * connects. On connect the form is read and a check request is sent, a timer bounds the wait for
 * the reply, and an accepted reply starts the record stream, after a picture upload for MMS. The
 * stream formats batches from the head of the host's send list, sends what the socket takes, and
 * pops items whose record went out whole. It pauses on would-block or a spent time slice, and an
 * empty list arms the end timer that closes the run normally.
 */
#include "client/sending/send_run.h"

#include <algorithm>

#include "client/form/message_type.h"
#include "client/sending/send_check.h"
#include "client/sending/send_record_encoder.h"
#include "client/sending/send_texts.h"
#include "client/sending/send_time.h"
#include "platform/settings.h"
#include "platform/trace.h"

namespace pellora {

// Marks a handler of the run as running; the sockets released inside it are destroyed when the
// outermost one returns.
class SendRun::Scope {
  public:
    // Handlers can be re-entered, for instance while an MMS upload runs the window; the depth
    // counts open handlers, and only the last to close empties m_released.
    explicit Scope(SendRun& run) : m_run(run) { ++m_run.m_depth; }
    ~Scope() {
        if (--m_run.m_depth == 0) m_run.m_released.clear();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    SendRun& m_run;
};

SendRun::SendRun(SendRunHost& host, SendRunServices services)
    : m_host(host), m_services(std::move(services)) {}

SendRun::~SendRun() {
    if (m_pSendSocket) {
        // Detaching the owner before Close leaves the socket with no pointer to this run.
        m_pSendSocket->SetOwner(nullptr);
        m_pSendSocket->Close();
    }
}

void SendRun::Box(const char* utf8Text, bool free) {
    BoxRequest box;
    box.text = utf8Text;
    box.caption = send_text::kCaption;
    box.icon = BoxIcon::Error;
    box.owner = free ? "free" : "view";
    box.window = free ? OwnerWindow() : m_services.viewWindow;
    m_services.boxes.Show(box);
}

void SendRun::ViewBox(const char* utf8Text) { Box(utf8Text, false); }
void SendRun::FreeBox(const char* utf8Text) { Box(utf8Text, true); }

void SendRun::EndRun(const char* utf8Text, bool free) {
    if (utf8Text != nullptr && trace::Enabled(trace::kSend)) {
        // Indexed by m_state, so the names must keep the order of the State enum.
        static constexpr const char* kStates[] = {"idle",      "connecting", "checking",
                                                  "streaming", "waiting",    "ending"};
        trace::Write(trace::kSend, std::string("run ended while ") +
                                       kStates[static_cast<int>(m_state)] + ": \"" + utf8Text +
                                       "\" after " + std::to_string(m_nSentBytes) + " bytes of " +
                                       std::to_string(m_nRecordCount) + " records");
    }
    // The socket closes before the box, so the run is already idle while the box is shown.
    CloseSendSocket(false);
    if (utf8Text != nullptr) Box(utf8Text, free);
}

bool SendRun::IsBusy(const CSendRowItem& item) const {
    return std::any_of(m_onWire.begin(), m_onWire.end(),
                       [&](const OnWire& wire) { return wire.item == &item; });
}

void SendRun::ItemsLeaving(const std::function<bool(const CSendRowItem&)>& leaving) {
    // Records already taken whole have left m_onWire; its head may be taken in part.
    std::size_t cut = m_nSentBytes;
    std::size_t kept = 0;
    // Only a record whose first bytes were taken is kept; everything formatted after it is cut.
    // E.g. records at 100-200 and 200-300 with 150 bytes sent: m_out shrinks to 200 and one entry
    // stays. If its item is leaving, its pointer is nulled so ReleaseTaken will not pop the list.
    // Without a partial head, m_out is cut at m_nSentBytes and the next batch is formatted from
    // the list as it then stands.
    if (!m_onWire.empty() && m_onWire.front().begin < m_nSentBytes) {
        OnWire& partial = m_onWire.front();
        cut = partial.end;
        kept = 1;
        if (partial.item != nullptr && leaving(*partial.item)) partial.item = nullptr;
    }
    if (cut < m_out.size()) m_out.resize(cut);
    m_onWire.resize(kept);
}

// ---------------------------------------------------------------------------------------------
// 전송하기 and the connection

void SendRun::OnSend() {
    Scope scope(*this);
    if (m_pSendSocket) return;  // one run at a time
    // The count is fixed here; progress later shows it minus the items still in the list.
    m_nRecordCount = static_cast<int>(m_host.SendItems().size());
    if (m_nRecordCount == 0) {
        ViewBox(send_text::kNothingToSend);
        return;
    }
    if (!m_services.state.m_bLogin) {
        ViewBox(send_text::kNotLoggedIn);
        return;
    }
    m_services.state.m_szReplyField2 = send_time::Now(m_services.clock, send_time::kSendTimeFormat);
    ConnectSendSocket();
}

void SendRun::ConnectSendSocket() {
    auto socket = std::make_unique<CSendSocket>(m_services.sockets);
    socket->SetOwner(this);
    // On a failed Create the socket is dropped, m_pSendSocket stays null and no run starts.
    if (!socket->Create()) {
        ViewBox(send_text::kCreateFailed);
        return;
    }
    m_pSendSocket = std::move(socket);
    // Each connection gets a new run id, so the end timer and the upload can tell a later run from
    // the one that started them.
    ++m_runId;
    m_state = State::Connecting;
    m_reply.clear();
    // A connect reporting would-block is still in progress and finishes in OnSendSocketConnect.
    if (!m_pSendSocket->Connect(m_services.host, m_services.sendPort) &&
        m_pSendSocket->LastError() != socket_error::kWouldBlock) {
        EndRun(send_text::kConnectFailed, true);
    }
}

void SendRun::CloseSendSocket(bool normal) {
    if (m_pSendSocket) {
        m_pSendSocket->SetOwner(nullptr);
        m_pSendSocket->Close();
        // The socket is kept in m_released, not destroyed, since this may run inside one of its
        // own handlers; it is freed below only when no Scope is open.
        m_released.push_back(std::move(m_pSendSocket));
    }
    m_host.KillTimer(kCheckReplyTimer);
    if (m_bSliced) {
        m_host.KillTimer(kStreamTimer);
        m_bSliced = false;
    }
    if (m_endTimerRun != 0) {
        m_host.KillTimer(kEndTimer);
        m_endTimerRun = 0;
    }
    m_state = State::Idle;
    m_bSendPending = false;
    m_out.clear();
    m_nSentBytes = 0;
    m_onWire.clear();
    m_reply.clear();
    // Only a normal end forgets the pictures; after a failed run the picture settings remain.
    if (normal) {
        m_host.ClearImageCount();
        SharedState& state = m_services.state;
        state.m_strImagePath1.clear();
        state.m_strImagePath2.clear();
        state.m_strImagePath3.clear();
        state.m_nImageWidth1 = state.m_nImageWidth2 = state.m_nImageWidth3 = 0;
        state.m_nImageHeight1 = state.m_nImageHeight2 = state.m_nImageHeight3 = 0;
    }
    if (m_depth == 0) m_released.clear();
}

// ---------------------------------------------------------------------------------------------
// Socket events

void SendRun::OnSendSocketConnect(int error) {
    Scope scope(*this);
    // Events for a closed run, or a connect event after the connecting state, are ignored.
    if (!m_pSendSocket || m_state != State::Connecting) return;
    if (error != 0) {
        EndRun(send_text::kConnectFailed, true);
        return;
    }
    // OnSendSocketConnect of the view: the request from the form as it stands.
    m_host.ReadForm();
    m_nMsgType = m_host.MessageType();
    const int taken = m_pSendSocket->SendRequest(m_services.state.m_strId, m_nMsgType,
                                                 m_nRecordCount, m_host.EstimatedBytes());
    // The request must go out whole in one call; a short write ends the run.
    if (taken != static_cast<int>(SendCheckRequest::kSize)) {
        EndRun(send_text::kRequestFailed, true);
        return;
    }
    m_state = State::Checking;
    m_host.StartTimer(kCheckReplyTimer, settings::kCheckReplyTimeout * 1000);
}

void SendRun::OnSendSocketReceive(int) {
    Scope scope(*this);
    if (!m_pSendSocket || m_state == State::Connecting) return;
    char buffer[256];
    const int n = m_pSendSocket->Receive(buffer, sizeof buffer);
    if (n < 0) {
        if (m_pSendSocket->LastError() == socket_error::kWouldBlock) return;
        EndRun(send_text::kReadFailed, true);
        return;
    }
    if (n == 0) {
        // The end of the stream: while the reply is awaited that is no reply (a packet error);
        // later it is the server closing the connection.
        if (m_state == State::Checking) {
            m_reply.resize(SendCheckReply::kSize, '\0');
            JudgeReply();
        } else {
            EndRun(nullptr, false);
        }
        return;
    }
    // Every read is part of a check reply; the reply is judged once its 48 bytes are in.
    const std::size_t want = SendCheckReply::kSize - m_reply.size();
    // Bytes past the reply are dropped: with 40 collected and 20 read, only 8 are appended and the
    // reply is judged.
    m_reply.append(buffer, std::min<std::size_t>(want, static_cast<std::size_t>(n)));
    if (m_reply.size() == SendCheckReply::kSize) JudgeReply();
}

void SendRun::JudgeReply() {
    // The reply timer is killed first so it cannot end a run whose reply is already judged.
    m_host.KillTimer(kCheckReplyTimer);
    const SendCheckReply reply = SendCheckReply::From(m_reply);
    m_reply.clear();
    if (reply.Type() != SendCheckReply::kType) {
        EndRun(send_text::kPacketError, true);
        return;
    }
    // The reply is stored on the socket whatever its result.
    m_pSendSocket->m_reply = reply;
    switch (reply.Result()) {
        case 0: {
            SharedState& state = m_services.state;
            state.m_szReplyField1 = reply.Text1();
            state.m_szReplyField2 = reply.Text2();
            state.m_szReplyField3 = reply.Text3();
            m_host.SetSendProgressRange(m_nRecordCount);
            StartSendRecords();
            return;
        }
        case 1:
            EndRun(send_text::kNotLoggedIn, true);
            return;
        case 2:
            EndRun(send_text::kLimitTooLow, true);
            return;
        default:
            trace::Write(trace::kSend, "check reply refused the run with result " +
                                           std::to_string(reply.Result()));
            EndRun(send_text::kReplyError, true);
            return;
    }
}

void SendRun::OnSendSocketSend(int error) {
    Scope scope(*this);
    // Only a stream paused on would-block resumes here; other ready-to-send events and those
    // carrying an error are ignored.
    if (!m_pSendSocket || error != 0 || !m_bSendPending) return;
    if (!m_services.state.m_bLogin) {
        EndRun(send_text::kStreamNotLoggedIn, false);
        return;
    }
    SendNextRecords();
}

void SendRun::OnSendSocketClose(int) {
    Scope scope(*this);
    if (!m_pSendSocket) return;
    CloseSendSocket(false);
}

// ---------------------------------------------------------------------------------------------
// The record stream

void SendRun::StartSendRecords() {
    if (!m_services.state.m_bLogin) {
        EndRun(send_text::kStreamNotLoggedIn, false);
        return;
    }
    m_strSendStamp = send_time::Now(m_services.clock, send_time::kStampFormat);
    m_state = State::Streaming;
    if (m_nMsgType == kMsgMms) {
        const char* failure = send_text::kUploadFailed;
        if (m_services.http != nullptr) {
            const auto run = m_runId;
            failure = UploadMmsImages(*m_services.http, m_services.state, m_host.ImageCount(),
                                      m_strSendStamp, m_services.host, m_services.webPort);
            // The window ran during the upload: the connection may have ended meanwhile, and
            // the run with it, which has said so itself.
            if (m_runId != run || !m_pSendSocket || m_state != State::Streaming) return;
        }
        if (failure != nullptr) {
            trace::Write(trace::kSend, std::string("picture upload failed: \"") + failure + "\"");
            // The connection goes first, then both boxes.
            CloseSendSocket(false);
            ViewBox(failure);
            ViewBox(send_text::kFileServerError);
            return;
        }
    }
    SendNextRecords();
}

void SendRun::FillBatch() {
    // Called only once every formatted byte was taken, so the list head is the first item not yet
    // sent. At least one record always goes in, so no record is cut. E.g. a 32768-byte batch of
    // 300-byte records holds 110: after 109 it is 32700, still below.
    m_out.clear();
    m_nSentBytes = 0;
    m_onWire.clear();
    const SendList& list = m_host.SendItems();
    for (const auto& item : list) {
        if (!m_out.empty() && m_out.size() >= m_batchBytes) break;
        const std::size_t begin = m_out.size();
        AppendSendRecord(m_out, *item, m_nMsgType, m_services.state, m_strSendStamp);
        m_onWire.push_back({item.get(), begin, m_out.size()});
    }
}

void SendRun::ReleaseTaken() {
    SendList& list = m_host.SendItems();
    bool released = false;
    while (!m_onWire.empty() && m_onWire.front().end <= m_nSentBytes) {
        // An item leaves the list once the connection took the last byte of its record.
        const CSendRowItem* item = m_onWire.front().item;
        // An item is popped only while it is still the list head; an entry whose item left
        // (nullptr) just leaves m_onWire.
        if (item != nullptr && !list.empty() && list.front().get() == item) {
            list.pop_front();
            released = true;
        }
        m_onWire.pop_front();
    }
    // Progress counts items gone from the list: 500 records with 380 left shows 120.
    if (released) m_host.SetSendProgress(m_nRecordCount - static_cast<int>(list.size()));
}

void SendRun::SendNextRecords() {
    m_bSendPending = false;
    m_state = State::Streaming;
    // The stream gives the event loop back now and then and goes on at once after it.
    const auto until = std::chrono::steady_clock::now() + m_sliceTime;
    // The clock is checked only from the second pass on, so every call sends or formats at least
    // once, even with a zero slice.
    for (bool first = true;; first = false) {
        if (!first && std::chrono::steady_clock::now() >= until) {
            m_bSliced = true;
            ++m_nSlices;
            m_host.StartTimer(kStreamTimer, 1);
            return;
        }
        if (m_nSentBytes < m_out.size()) {
            const int taken =
                m_pSendSocket->Send(m_out.data() + m_nSentBytes, m_out.size() - m_nSentBytes);
            if (taken < 0) {
                if (m_pSendSocket->LastError() == socket_error::kWouldBlock) {
                    // The rest waits for the ready-to-send event.
                    m_bSendPending = true;
                    m_state = State::Waiting;
                    ++m_nPauses;
                    return;
                }
                EndRun(send_text::kRecordSendFailed, false);
                return;
            }
            // A partial take advances the offset; the loop retries the rest at once until
            // would-block.
            m_nSentBytes += static_cast<std::size_t>(taken);
            ReleaseTaken();
            continue;
        }
        // With every byte taken and the list empty, the run waits kEndDelayMs before closing and
        // records which run armed the timer.
        if (m_host.SendItems().empty()) {
            m_out.clear();
            m_nSentBytes = 0;
            m_onWire.clear();
            m_state = State::Ending;
            m_endTimerRun = m_runId;
            m_host.StartTimer(kEndTimer, kEndDelayMs);
            return;
        }
        FillBatch();
    }
}

// ---------------------------------------------------------------------------------------------
// Timers

bool SendRun::OnTimer(int id) {
    Scope scope(*this);
    if (id == kEndTimer) {
        m_host.KillTimer(kEndTimer);
        // Only the run that armed it ends by it.
        if (m_endTimerRun == 0 || m_endTimerRun != m_runId || !m_pSendSocket) return true;
        m_endTimerRun = 0;
        CloseSendSocket(true);
        m_host.SetSendProgress(0);
        m_host.RefreshBalance();
        return true;
    }
    if (id == kStreamTimer) {
        m_host.KillTimer(kStreamTimer);
        // A stream timer arriving after the run closed or already resumed does nothing.
        if (!m_bSliced || !m_pSendSocket) return true;
        m_bSliced = false;
        SendNextRecords();
        return true;
    }
    if (id == kCheckReplyTimer) {
        m_host.KillTimer(kCheckReplyTimer);
        // Still checking when this fires means no full reply came in time.
        if (m_pSendSocket && m_state == State::Checking) EndRun(send_text::kReadFailed, true);
        return true;
    }
    // Other ids are the view's own timers.
    return false;
}

}  // namespace pellora
