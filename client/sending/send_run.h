#pragma once
// The send run behind 전송하기: the send connection, the check, the MMS upload, the record
// stream and the end of the run.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/sending/mms_upload.h"
#include "client/sending/send_list.h"
#include "client/sending/send_socket.h"
#include "client/shell/shared_state.h"
#include "platform/async_socket.h"
#include "platform/message_box.h"
#include "platform/ui_seams.h"

namespace pellora {

/// The main view as the send run uses it.
class SendRunHost {
  public:
    virtual ~SendRunHost() = default;
    /// m_listSend.
    virtual SendList& SendItems() = 0;
    /// Reads the form's controls into the view's members (UpdateData with TRUE).
    virtual void ReadForm() {}
    /// m_nMsgType: 0 SMS, 1 LMS, 2 MMS.
    virtual int MessageType() const = 0;
    /// m_nEstimatedBytes of the built list.
    virtual int EstimatedBytes() const = 0;
    /// m_nImageCount of the built list.
    virtual int ImageCount() const = 0;
    /// m_nImageCount = 0.
    virtual void ClearImageCount() = 0;
    /// m_progressSend's range 0 to max, and its position.
    virtual void SetSendProgressRange(int max) = 0;
    virtual void SetSendProgress(int position) = 0;
    /// Starts the view's one-shot timer id; it comes back as SendRun::OnTimer(id).
    virtual void StartTimer(int id, int milliseconds) = 0;
    /// Kills the view's timer id.
    virtual void KillTimer(int id) = 0;
    /// OnRefreshBalance.
    virtual void RefreshBalance() = 0;
};

/// What a send run talks to.
struct SendRunServices {
    SharedState& state;
    MessageBoxService& boxes;
    const Clock& clock;
    AsyncSocketFactory& sockets;
    HttpClient* http = nullptr;  ///< the picture upload; nullptr: an MMS run cannot upload
    std::string host;            ///< service host
    int sendPort = 40000;        ///< send connection port
    int webPort = 80;            ///< web server port (picture upload)
    OwnerWindow viewWindow;      ///< owner of the view boxes
};

/// The run's state machine; one object lives beside the view for its whole life and runs one
/// send connection at a time.
class SendRun : public SendSocketOwner {
  public:
    /// The view's timer that ends a run, 500 ms after the last record.
    static constexpr int kEndTimer = 9;
    static constexpr int kEndDelayMs = 500;
    /// The view's timer that bounds the wait for the check reply.
    static constexpr int kCheckReplyTimer = 19;
    /// The view's timer that goes on with a stream that gave the event loop back.
    static constexpr int kStreamTimer = 29;
    /// How long the stream sends before it gives the event loop back.
    static constexpr std::chrono::milliseconds kSliceTime{20};

    enum class State { Idle, Connecting, Checking, Streaming, Waiting, Ending };

    SendRun(SendRunHost& host, SendRunServices services);
    ~SendRun() override;
    SendRun(const SendRun&) = delete;
    SendRun& operator=(const SendRun&) = delete;

    /// 전송하기 (the view's OnSend).
    void OnSend();
    /// The view's OnTimer; true when id was one of the run's timers.
    bool OnTimer(int id);

    /// A send connection exists (m_pSendSocket not NULL).
    bool Active() const { return m_pSendSocket != nullptr; }
    /// The send connection, or nullptr.
    CSendSocket* Socket() const { return m_pSendSocket.get(); }
    State CurrentState() const { return m_state; }
    /// m_nRecordCount of the run.
    int RecordCount() const { return m_nRecordCount; }
    /// m_strSendStamp of the run.
    const std::string& SendStamp() const { return m_strSendStamp; }
    /// True while bytes of item's record are on the wire (taken in part or waiting).
    bool IsBusy(const CSendRowItem& item) const;
    /// Called before items for which leaving is true are taken out of the send list (행삭제,
    /// a replaced preview, the reset): records formatted ahead and not begun are dropped, so
    /// the stream goes on from the list as it will be; a record partly taken is finished, as
    /// its first bytes are out, and its item no longer counts as in the list.
    void ItemsLeaving(const std::function<bool(const CSendRowItem&)>& leaving);
    /// How often the stream paused on a full connection (for tests and the benchmark).
    int WouldBlockPauses() const { return m_nPauses; }
    /// Most bytes formatted ahead into one send call (records are never cut by it).
    void SetBatchBytes(std::size_t bytes) { m_batchBytes = bytes == 0 ? 1 : bytes; }
    /// How long the stream sends before it gives the event loop back (0: one batch).
    void SetSliceTime(std::chrono::steady_clock::duration time) { m_sliceTime = time; }
    /// How often the stream gave the event loop back (for tests and the benchmark).
    int Slices() const { return m_nSlices; }

    /// CloseSendSocket: closes and releases the connection (destroyed once no handler of it
    /// runs); bytes not yet taken are dropped and their items stay in the list. normal: also
    /// m_nImageCount = 0 and the picture settings emptied.
    void CloseSendSocket(bool normal);

    void OnSendSocketConnect(int error) override;
    void OnSendSocketReceive(int error) override;
    void OnSendSocketSend(int error) override;
    void OnSendSocketClose(int error) override;

  private:
    class Scope;
    struct OnWire {
        const CSendRowItem* item;  // nullptr once the item left the list
        std::size_t begin;         // offset in m_out of its record
        std::size_t end;           // offset in m_out just past its record
    };

    void ConnectSendSocket();
    void JudgeReply();
    void StartSendRecords();
    void SendNextRecords();
    void FillBatch();
    void ReleaseTaken();
    void EndRun(const char* utf8Text, bool free);
    void ViewBox(const char* utf8Text);
    void FreeBox(const char* utf8Text);
    void Box(const char* utf8Text, bool free);

    SendRunHost& m_host;
    SendRunServices m_services;
    std::unique_ptr<CSendSocket> m_pSendSocket;
    std::vector<std::unique_ptr<CSendSocket>> m_released;  // closed, awaiting destruction
    int m_depth = 0;
    State m_state = State::Idle;
    unsigned m_runId = 0;
    unsigned m_endTimerRun = 0;  // run that armed timer 9, 0 when not armed
    int m_nRecordCount = 0;
    int m_nMsgType = 0;
    std::string m_strSendStamp;
    std::string m_reply;  // the check reply collected so far
    // The record stream: formatted bytes, how many the connection took, and whose they are.
    std::string m_out;
    std::size_t m_nSentBytes = 0;
    std::deque<OnWire> m_onWire;
    bool m_bSendPending = false;
    std::size_t m_batchBytes = 32 * 1024;
    int m_nPauses = 0;
    std::chrono::steady_clock::duration m_sliceTime = kSliceTime;
    bool m_bSliced = false;  // the stream gave the event loop back and goes on by kStreamTimer
    int m_nSlices = 0;
};

}  // namespace pellora
