#pragma once
// A scripted socket, view and form post for the send run.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/sending/send_run.h"
#include "platform/async_socket.h"
#include "platform/message_box.h"
#include "tests/support/send/recording_run_host.h"

namespace pellora::test {

/// What one fake socket saw and does; shared with the test so it outlives the socket.
struct FakeWire {
    AsyncSocketHandler* handler = nullptr;
    std::string host;
    int port = 0;
    bool connectStarts = true;  ///< false: Connect fails at once with connectError
    int connectError = socket_error::kHostNotFound;
    std::string sent;                 ///< every byte the socket took
    std::deque<long> allowances;      ///< bytes the next Send calls take (-1: all); empty: all
    bool failSends = false;           ///< Send fails with a reset
    std::deque<std::string> inbound;  ///< what the next Receive calls return
    bool endOfStream = false;         ///< Receive returns 0 once inbound is empty
    bool failReceives = false;        ///< Receive fails with a reset once inbound is empty
    bool closed = false;
    bool destroyed = false;
    int sendCalls = 0;
};

class FakeSocket : public AsyncSocket {
  public:
    FakeSocket(std::shared_ptr<FakeWire> wire, AsyncSocketHandler& handler)
        : m_wire(std::move(wire)) {
        m_wire->handler = &handler;
    }
    ~FakeSocket() override { m_wire->destroyed = true; }
    bool Connect(const std::string& host, int port) override {
        m_wire->host = host;
        m_wire->port = port;
        m_error = m_wire->connectStarts ? socket_error::kWouldBlock : m_wire->connectError;
        return false;
    }
    int Send(const void* data, std::size_t len) override {
        ++m_wire->sendCalls;
        if (m_wire->failSends) {
            m_error = socket_error::kConnectionReset;
            return -1;
        }
        std::size_t take = len;
        if (!m_wire->allowances.empty()) {
            const long allowance = m_wire->allowances.front();
            m_wire->allowances.pop_front();
            if (allowance >= 0)
                take = std::min<std::size_t>(len, static_cast<std::size_t>(allowance));
        }
        if (take == 0 && len > 0) {
            m_error = socket_error::kWouldBlock;
            return -1;
        }
        m_wire->sent.append(static_cast<const char*>(data), take);
        return static_cast<int>(take);
    }
    int Receive(void* data, std::size_t len) override {
        if (m_wire->inbound.empty()) {
            if (m_wire->failReceives) {
                m_error = socket_error::kConnectionReset;
                return -1;
            }
            if (m_wire->endOfStream) return 0;
            m_error = socket_error::kWouldBlock;
            return -1;
        }
        std::string chunk = m_wire->inbound.front();
        m_wire->inbound.pop_front();
        if (chunk.size() > len) {
            m_wire->inbound.push_front(chunk.substr(len));
            chunk.resize(len);
        }
        std::copy(chunk.begin(), chunk.end(), static_cast<char*>(data));
        return static_cast<int>(chunk.size());
    }
    void Close() override { m_wire->closed = true; }
    int LastError() const override { return m_error; }

  private:
    std::shared_ptr<FakeWire> m_wire;
    int m_error = 0;
};

/// Makes fake sockets, one wire per socket.
class FakeSocketFactory : public AsyncSocketFactory {
  public:
    std::unique_ptr<AsyncSocket> Create(AsyncSocketHandler& handler) override {
        if (failCreate) return nullptr;
        wires.push_back(std::make_shared<FakeWire>(next));
        return std::make_unique<FakeSocket>(wires.back(), handler);
    }
    /// The wire of the last socket made.
    FakeWire& Last() { return *wires.back(); }
    bool failCreate = false;
    FakeWire next;  ///< the settings every new wire starts from
    std::vector<std::shared_ptr<FakeWire>> wires;
};

/// The view side of the run.
class FakeRunHost : public RecordingRunHost {
  public:
    void StartTimer(int id, int milliseconds) override { timers[id] = milliseconds; }
    void KillTimer(int id) override { timers.erase(id); }

    std::map<int, int> timers;
};

/// Records boxes and runs a check while each is shown (its nested loop).
class ProbingBoxes : public MessageBoxService {
  public:
    BoxResult Show(const BoxRequest& request) override {
        boxes.push_back(request);
        if (whileShown) whileShown(request);
        return BoxResult::Ok;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const BoxRequest& box : boxes) texts.push_back(box.text);
        return texts;
    }
    std::vector<BoxRequest> boxes;
    std::function<void(const BoxRequest&)> whileShown;
};

}  // namespace pellora::test
