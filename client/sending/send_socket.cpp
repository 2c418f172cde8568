/*
 * Puts a client connection over an AsyncSocket made by the factory. The I/O calls forward to that
 * socket; before Create succeeds they fail with kNotConnected, which LastError then reports. The
 * socket's events are traced when they carry an error, and every close is traced; each event then
 * goes to the owner when one is set. SendRequest keeps the request it builds in m_request, where
 * the owner can read it later.
 */
#include "client/sending/send_socket.h"

#include <string>

#include "platform/trace.h"

namespace pellora {

CSendSocket::~CSendSocket() { Close(); }

bool CSendSocket::Create() {
    m_socket = m_factory.Create(*this);
    return m_socket != nullptr;
}

bool CSendSocket::Connect(const std::string& host, int port) {
    if (!m_socket) {
        m_lastError = socket_error::kNotConnected;
        return false;
    }
    return m_socket->Connect(host, port);
}

int CSendSocket::Send(const void* data, std::size_t len) {
    if (!m_socket) {
        m_lastError = socket_error::kNotConnected;
        return -1;
    }
    return m_socket->Send(data, len);
}

int CSendSocket::Receive(void* data, std::size_t len) {
    if (!m_socket) {
        m_lastError = socket_error::kNotConnected;
        return -1;
    }
    return m_socket->Receive(data, len);
}

// Does nothing before Create, so the destructor may run on a socket that was never created.
void CSendSocket::Close() {
    if (m_socket) m_socket->Close();
}

// Once a socket exists, its own error is reported and the stored guard error is ignored.
int CSendSocket::LastError() const { return m_socket ? m_socket->LastError() : m_lastError; }

int CSendSocket::SendRequest(const std::string& id, int kind, int count, int estimate) {
    // Each call overwrites the previous request.
    m_request = SendCheckRequest::Build(id, kind, count, estimate);
    return Send(m_request.bytes.data(), m_request.bytes.size());
}

// Only a nonzero error is traced; the owner is told in every case.
void CSendSocket::OnConnect(int error) {
    if (error != 0) {
        trace::Write(trace::kSocket,
                     "send connection: connect failed, error " + std::to_string(error));
    }
    if (m_pOwner != nullptr) m_pOwner->OnSendSocketConnect(error);
}

void CSendSocket::OnReceive(int error) {
    if (error != 0) {
        trace::Write(trace::kSocket,
                     "send connection: receive failed, error " + std::to_string(error));
    }
    if (m_pOwner != nullptr) m_pOwner->OnSendSocketReceive(error);
}

void CSendSocket::OnSend(int error) {
    if (m_pOwner != nullptr) m_pOwner->OnSendSocketSend(error);
}

// Unlike the other events, a close is traced whatever its error.
void CSendSocket::OnClose(int error) {
    trace::Write(trace::kSocket,
                 "send connection: closed by the server, error " + std::to_string(error));
    if (m_pOwner != nullptr) m_pOwner->OnSendSocketClose(error);
}

}  // namespace pellora
