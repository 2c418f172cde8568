/*
 * Adapts the toolkit's non-blocking client socket to the AsyncSocket interface, where outcomes
 * reach the AsyncSocketHandler only through later events. Connect starts an attempt together with
 * a one-shot timeout. Bridge receives the socket and timer events and forwards them to
 * HandleSocketEvent, HandleTimeout and HandleConnected. Each attempt raises m_generation, and
 * those handlers drop anything tagged with an older generation or arriving in the wrong state.
 * m_state goes from Idle to Connecting to Connected and ends as Closed, and Send and Receive work
 * only while it is Connected.
 */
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
    // The timer belongs to the bridge and fires its wxEVT_TIMER at the bridge, so a timeout
    // arrives through OnTimer like the socket events do.
    explicit Bridge(WxAsyncSocket* target) : m_target(target), m_timer(this) {
        Bind(wxEVT_SOCKET, &Bridge::OnSocket, this);
        Bind(wxEVT_TIMER, &Bridge::OnTimer, this);
    }
    ~Bridge() override { m_timer.Stop(); }

    // Called from the socket's destructor. After this, queued socket, timer and posted events find
    // no target and do nothing while the bridge waits to be destroyed.
    void Detach() {
        m_target = nullptr;
        m_timer.Stop();
    }
    // One timer serves every attempt. The generation stored with it lets HandleTimeout tell a
    // timeout of the current attempt from an earlier one.
    void StartTimer(int generation, int milliseconds) {
        m_timerGeneration = generation;
        m_timer.StartOnce(milliseconds);
    }
    void StopTimer() { m_timer.Stop(); }
    // Posted rather than called, so the handler hears of an immediate connection only after
    // Connect has returned. HandleConnected drops it if the state has left Connecting by then.
    void PostConnected(int generation) {
        CallAfter([this, generation] {
            if (m_target != nullptr) m_target->HandleConnected(generation);
        });
    }

  private:
    // The event id is the generation Connect gave the socket through SetEventHandler.
    void OnSocket(wxSocketEvent& event) {
        if (m_target != nullptr) m_target->HandleSocketEvent(event.GetId(), event.GetSocketEvent());
    }
    void OnTimer(wxTimerEvent&) {
        if (m_target != nullptr) m_target->HandleTimeout(m_timerGeneration);
    }

    WxAsyncSocket* m_target;
    wxTimer m_timer;
    int m_timerGeneration = 0;
};

namespace {

// Every toolkit error not listed here counts as a refused connection.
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

// The timeout setting is multiplied by 1000 for the timer: a setting of 5 gives 5000 ms.
WxAsyncSocket::WxAsyncSocket(AsyncSocketHandler& handler)
    : m_handler(handler),
      m_bridge(new Bridge(this)),
      m_connectTimeoutMs(settings::kTcpConnectTimeout * 1000) {}

// Close runs first, so the socket's notifications and the timer stop before the bridge loses its
// target.
WxAsyncSocket::~WxAsyncSocket() {
    Close();
    m_bridge->Detach();
    // The application may be a console one (no window toolkit), so it is not taken as wxApp.
    if (wxAppConsole* app = wxAppConsole::GetInstance()) {
        app->ScheduleForDestruction(m_bridge);
    } else {
        delete m_bridge;
    }
}

// Close turns any earlier state into Closed. The reset to Idle means a host that fails to resolve
// leaves the object Idle.
bool WxAsyncSocket::Connect(const std::string& host, int port) {
    Close();
    m_state = State::Idle;
    m_wantSend = false;
    m_peer = host + ":" + std::to_string(port);
    wxIPV4address address;
    // The name is resolved here, before any socket exists. A failure returns kHostNotFound without
    // any handler call.
    if (!address.Hostname(wxString::FromUTF8(host.c_str())) ||
        !address.Service(static_cast<unsigned short>(port))) {
        m_lastError = socket_error::kHostNotFound;
        Trace("connect failed: the address does not resolve", m_lastError);
        return false;
    }
    // The new generation tags this socket's events and its timer, so anything still queued from an
    // earlier socket is ignored.
    ++m_generation;
    m_socket = new wxSocketClient(wxSOCKET_NOWAIT);
    // With no size set, the system's buffer sizes stay. The -1 leaves the receive buffer as it is.
    if (m_sendBufferBytes > 0) m_socket->SetInitialSocketBuffers(-1, m_sendBufferBytes);
    m_socket->SetEventHandler(*m_bridge, m_generation);
    m_socket->SetNotify(wxSOCKET_CONNECTION_FLAG | wxSOCKET_INPUT_FLAG | wxSOCKET_OUTPUT_FLAG |
                        wxSOCKET_LOST_FLAG);
    m_socket->Notify(true);
    m_state = State::Connecting;
    // Started before the connect call, so the timeout also covers a connection that is only
    // reported later as an event.
    m_bridge->StartTimer(m_generation, m_connectTimeoutMs);
    // Every path of Connect returns false. Here kWouldBlock stands for a connection still pending,
    // whose outcome reaches OnConnect.
    if (m_socket->Connect(address, false)) {
        // Connected at once: the outcome still arrives as an event.
        m_bridge->PostConnected(m_generation);
        m_lastError = socket_error::kWouldBlock;
        return false;
    }
    const wxSocketError error = m_socket->LastError();
    if (error == wxSOCKET_WOULDBLOCK) {
        m_lastError = socket_error::kWouldBlock;
        return false;
    }
    m_lastError = MapError(error);
    // The connect call failed, so an error that reads as none or would block is still counted as
    // refused.
    if (m_lastError == socket_error::kNone || m_lastError == socket_error::kWouldBlock) {
        m_lastError = socket_error::kConnectionRefused;
    }
    // Traced before Close, while the socket still exists, so the trace carries the toolkit's own
    // error.
    Trace("connect failed", m_lastError);
    Close();
    return false;
}

int WxAsyncSocket::Send(const void* data, std::size_t len) {
    if (m_state != State::Connected || m_socket == nullptr) {
        m_lastError = socket_error::kNotConnected;
        return -1;
    }
    // A short write sets m_wantSend so that the next output event calls OnSend. For example, 100
    // bytes with 60 accepted returns 60.
    m_socket->Write(data, static_cast<wxUint32>(len));
    const wxUint32 count = m_socket->LastWriteCount();
    if (count > 0) {
        if (count < len) m_wantSend = true;
        return static_cast<int>(count);
    }
    // An empty send is done, not blocked.
    if (len == 0) return 0;
    // The toolkit reports a full send buffer as the error "would block".
    const wxSocketError error = m_socket->LastError();
    if (error == wxSOCKET_NOERROR || error == wxSOCKET_WOULDBLOCK) {
        m_wantSend = true;
        m_lastError = socket_error::kWouldBlock;
    } else {
        m_lastError = socket_error::kConnectionReset;
        Trace("send failed", m_lastError);
    }
    return -1;
}

int WxAsyncSocket::Receive(void* data, std::size_t len) {
    if (m_state != State::Connected || m_socket == nullptr) {
        m_lastError = socket_error::kNotConnected;
        return -1;
    }
    if (len == 0) return 0;
    m_socket->Read(data, static_cast<wxUint32>(len));
    const wxUint32 count = m_socket->LastReadCount();
    if (count > 0) return static_cast<int>(count);
    if (m_socket->IsClosed()) return 0;  // the peer ended the stream
    // Nothing to read yet is reported as the error "would block".
    const wxSocketError error = m_socket->LastError();
    if (error == wxSOCKET_NOERROR || error == wxSOCKET_WOULDBLOCK) {
        m_lastError = socket_error::kWouldBlock;
        return -1;
    }
    m_lastError = socket_error::kConnectionReset;
    Trace("receive failed", m_lastError);
    return -1;
}

// Notifications go off before Destroy, so this socket makes no new events. Queued ones find
// m_socket null or a state other than Connecting and are dropped.
void WxAsyncSocket::Close() {
    m_bridge->StopTimer();
    if (m_socket != nullptr) {
        m_socket->Notify(false);
        m_socket->Destroy();  // deferred by the toolkit until its pending events are gone
        m_socket = nullptr;
    }
    // An object that never connected stays Idle. Any other state, Connecting included, ends as
    // Closed.
    if (m_state != State::Idle) m_state = State::Closed;
}

// Both the connection event and a posted immediate connection can arrive. The first one moves the
// state to Connected, and the second one stops at the state check.
void WxAsyncSocket::HandleConnected(int generation) {
    if (generation != m_generation || m_state != State::Connecting) return;
    m_bridge->StopTimer();
    m_state = State::Connected;
    m_handler.OnConnect(socket_error::kNone);  // may destroy this: nothing after it
}

// The socket is closed before the handler hears of it, since OnConnect may destroy this object and
// so must come last.
void WxAsyncSocket::HandleTimeout(int generation) {
    if (generation != m_generation || m_state != State::Connecting) return;
    Close();
    Trace("connect timed out", socket_error::kTimedOut);
    m_handler.OnConnect(socket_error::kTimedOut);
}

void WxAsyncSocket::HandleSocketEvent(int generation, int kind) {
    // A null socket means Close has already run for this generation.
    if (generation != m_generation || m_socket == nullptr) return;
    switch (kind) {
        case wxSOCKET_CONNECTION:
            HandleConnected(generation);
            return;
        case wxSOCKET_INPUT:
            if (m_state == State::Connected) m_handler.OnReceive(socket_error::kNone);
            return;
        case wxSOCKET_OUTPUT:
            // OnSend comes once for each time Send was left short, not on every output event.
            if (m_state == State::Connected && m_wantSend) {
                m_wantSend = false;
                m_handler.OnSend(socket_error::kNone);
            }
            return;
        case wxSOCKET_LOST:
            // A lost connection while connecting is the refusal of the attempt, and once connected
            // it is the peer closing. In a Closed state it is ignored.
            if (m_state == State::Connecting) {
                Trace("connect refused", socket_error::kConnectionRefused);
                Close();
                m_handler.OnConnect(socket_error::kConnectionRefused);
            } else if (m_state == State::Connected) {
                Trace("connection closed by the peer", socket_error::kNone);
                // The socket is only marked Closed here. It stays allocated until Close or the
                // next Connect.
                m_state = State::Closed;
                m_handler.OnClose(socket_error::kNone);
            }
            return;
        default:
            return;
    }
}

// The message is built only when socket tracing is on. A toolkit error of -1 means no socket
// existed when it was written.
void WxAsyncSocket::Trace(const char* what, int error) const {
    if (!trace::Enabled(trace::kSocket)) return;
    const int toolkit = m_socket != nullptr ? static_cast<int>(m_socket->LastError()) : -1;
    trace::Write(trace::kSocket, m_peer + " " + what + ": error " + std::to_string(error) +
                                     " (toolkit error " + std::to_string(toolkit) + ")");
}

std::unique_ptr<AsyncSocket> WxAsyncSocketFactory::Create(AsyncSocketHandler& handler) {
    auto socket = std::make_unique<WxAsyncSocket>(handler);
    // Every socket from this factory takes its send buffer size, which applies from its next
    // Connect.
    socket->SetSendBufferSize(m_sendBufferBytes);
    return socket;
}

}  // namespace pellora
