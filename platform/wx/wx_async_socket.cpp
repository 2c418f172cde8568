#include "platform/wx/wx_async_socket.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/socket.h>
#include <wx/timer.h>

#include "platform/settings.h"
#include "platform/trace.h"

namespace pellora {

// Receives the toolkit's socket and timer events and passes them to its WxAsyncSocket, as long
// as that one exists. It may be running an event while its WxAsyncSocket is destroyed, so it is
// deleted through the toolkit's deferred destruction.
class WxAsyncSocket::Bridge : public wxEvtHandler {
  public:
    explicit Bridge(WxAsyncSocket* target) : target_(target), timer_(this) {
        Bind(wxEVT_SOCKET, &Bridge::OnSocket, this);
        Bind(wxEVT_TIMER, &Bridge::OnTimer, this);
    }
    ~Bridge() override { timer_.Stop(); }

    void Detach() {
        target_ = nullptr;
        timer_.Stop();
    }
    void StartTimer(int generation, int milliseconds) {
        timerGeneration_ = generation;
        timer_.StartOnce(milliseconds);
    }
    void StopTimer() { timer_.Stop(); }
    void PostConnected(int generation) {
        CallAfter([this, generation] {
            if (target_ != nullptr) target_->HandleConnected(generation);
        });
    }

  private:
    void OnSocket(wxSocketEvent& event) {
        if (target_ != nullptr) target_->HandleSocketEvent(event.GetId(), event.GetSocketEvent());
    }
    void OnTimer(wxTimerEvent&) {
        if (target_ != nullptr) target_->HandleTimeout(timerGeneration_);
    }

    WxAsyncSocket* target_;
    wxTimer timer_;
    int timerGeneration_ = 0;
};

namespace {

int MapError(wxSocketError error) {
    switch (error) {
        case wxSOCKET_NOERROR:
            return socket_error::kNone;
        case wxSOCKET_WOULDBLOCK:
            return socket_error::kWouldBlock;
        case wxSOCKET_NOHOST:
            return socket_error::kHostNotFound;
        case wxSOCKET_TIMEDOUT:
            return socket_error::kTimedOut;
        case wxSOCKET_INVSOCK:
            return socket_error::kNotConnected;
        default:
            return socket_error::kConnectionRefused;
    }
}

}  // namespace

WxAsyncSocket::WxAsyncSocket(AsyncSocketHandler& handler)
    : handler_(handler), bridge_(new Bridge(this)) {}

WxAsyncSocket::~WxAsyncSocket() {
    Close();
    bridge_->Detach();
    // The application may be a console one (no window toolkit), so it is not taken as wxApp.
    if (wxAppConsole* app = wxAppConsole::GetInstance()) {
        app->ScheduleForDestruction(bridge_);
    } else {
        delete bridge_;
    }
}

bool WxAsyncSocket::Connect(const std::string& host, int port) {
    Close();
    state_ = State::Idle;
    wantSend_ = false;
    peer_ = host + ":" + std::to_string(port);
    wxIPV4address address;
    if (!address.Hostname(wxString::FromUTF8(host.c_str())) ||
        !address.Service(static_cast<unsigned short>(port))) {
        lastError_ = socket_error::kHostNotFound;
        Trace("connect failed: the address does not resolve", lastError_);
        return false;
    }
    ++generation_;
    socket_ = new wxSocketClient(wxSOCKET_NOWAIT);
    if (sendBufferBytes_ > 0) socket_->SetInitialSocketBuffers(-1, sendBufferBytes_);
    socket_->SetEventHandler(*bridge_, generation_);
    socket_->SetNotify(wxSOCKET_CONNECTION_FLAG | wxSOCKET_INPUT_FLAG | wxSOCKET_OUTPUT_FLAG |
                       wxSOCKET_LOST_FLAG);
    socket_->Notify(true);
    state_ = State::Connecting;
    bridge_->StartTimer(generation_, settings::kTcpConnectTimeout * 1000);
    if (socket_->Connect(address, false)) {
        // Connected at once: the outcome still arrives as an event.
        bridge_->PostConnected(generation_);
        lastError_ = socket_error::kWouldBlock;
        return false;
    }
    const wxSocketError error = socket_->LastError();
    if (error == wxSOCKET_WOULDBLOCK) {
        lastError_ = socket_error::kWouldBlock;
        return false;
    }
    lastError_ = MapError(error);
    if (lastError_ == socket_error::kNone || lastError_ == socket_error::kWouldBlock) {
        lastError_ = socket_error::kConnectionRefused;
    }
    Trace("connect failed", lastError_);
    Close();
    return false;
}

int WxAsyncSocket::Send(const void* data, std::size_t len) {
    if (state_ != State::Connected || socket_ == nullptr) {
        lastError_ = socket_error::kNotConnected;
        return -1;
    }
    socket_->Write(data, static_cast<wxUint32>(len));
    const wxUint32 count = socket_->LastWriteCount();
    if (count > 0) {
        if (count < len) wantSend_ = true;
        return static_cast<int>(count);
    }
    if (len == 0) return 0;
    // The toolkit reports a full send buffer as the error "would block".
    const wxSocketError error = socket_->LastError();
    if (error == wxSOCKET_NOERROR || error == wxSOCKET_WOULDBLOCK) {
        wantSend_ = true;
        lastError_ = socket_error::kWouldBlock;
    } else {
        lastError_ = socket_error::kConnectionReset;
        Trace("send failed", lastError_);
    }
    return -1;
}

int WxAsyncSocket::Receive(void* data, std::size_t len) {
    if (state_ != State::Connected || socket_ == nullptr) {
        lastError_ = socket_error::kNotConnected;
        return -1;
    }
    if (len == 0) return 0;
    socket_->Read(data, static_cast<wxUint32>(len));
    const wxUint32 count = socket_->LastReadCount();
    if (count > 0) return static_cast<int>(count);
    if (socket_->IsClosed()) return 0;  // the peer ended the stream
    // Nothing to read yet is reported as the error "would block".
    const wxSocketError error = socket_->LastError();
    if (error == wxSOCKET_NOERROR || error == wxSOCKET_WOULDBLOCK) {
        lastError_ = socket_error::kWouldBlock;
        return -1;
    }
    lastError_ = socket_error::kConnectionReset;
    Trace("receive failed", lastError_);
    return -1;
}

void WxAsyncSocket::Close() {
    bridge_->StopTimer();
    if (socket_ != nullptr) {
        socket_->Notify(false);
        socket_->Destroy();  // deferred by the toolkit until its pending events are gone
        socket_ = nullptr;
    }
    if (state_ != State::Idle) state_ = State::Closed;
}

void WxAsyncSocket::HandleConnected(int generation) {
    if (generation != generation_ || state_ != State::Connecting) return;
    bridge_->StopTimer();
    state_ = State::Connected;
    handler_.OnConnect(socket_error::kNone);  // may destroy this: nothing after it
}

void WxAsyncSocket::HandleTimeout(int generation) {
    if (generation != generation_ || state_ != State::Connecting) return;
    Close();
    Trace("connect timed out", socket_error::kTimedOut);
    handler_.OnConnect(socket_error::kTimedOut);
}

void WxAsyncSocket::HandleSocketEvent(int generation, int kind) {
    if (generation != generation_ || socket_ == nullptr) return;
    switch (kind) {
        case wxSOCKET_CONNECTION:
            HandleConnected(generation);
            return;
        case wxSOCKET_INPUT:
            if (state_ == State::Connected) handler_.OnReceive(socket_error::kNone);
            return;
        case wxSOCKET_OUTPUT:
            if (state_ == State::Connected && wantSend_) {
                wantSend_ = false;
                handler_.OnSend(socket_error::kNone);
            }
            return;
        case wxSOCKET_LOST:
            if (state_ == State::Connecting) {
                Trace("connect refused", socket_error::kConnectionRefused);
                Close();
                handler_.OnConnect(socket_error::kConnectionRefused);
            } else if (state_ == State::Connected) {
                Trace("connection closed by the peer", socket_error::kNone);
                state_ = State::Closed;
                handler_.OnClose(socket_error::kNone);
            }
            return;
        default:
            return;
    }
}

void WxAsyncSocket::Trace(const char* what, int error) const {
    if (!trace::Enabled(trace::kSocket)) return;
    const int toolkit = socket_ != nullptr ? static_cast<int>(socket_->LastError()) : -1;
    trace::Write(trace::kSocket, peer_ + " " + what + ": error " + std::to_string(error) +
                                     " (toolkit error " + std::to_string(toolkit) + ")");
}

std::unique_ptr<AsyncSocket> WxAsyncSocketFactory::Create(AsyncSocketHandler& handler) {
    auto socket = std::make_unique<WxAsyncSocket>(handler);
    socket->SetSendBufferSize(sendBufferBytes_);
    return socket;
}

}  // namespace pellora
