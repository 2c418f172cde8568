// The connection to the test display made before the toolkit starts.
#include "tests/support/wx/display_check.h"

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

namespace pellora::test {
namespace {

/// What one connection attempt found.
struct Attempt {
    // xcb_connect returns a connection object even when it fails, and each one must be passed to
    // xcb_disconnect.
    xcb_connection_t* connection;
    int error;   // xcb_connection_has_error(): 0 when accepted
    int number;  // errno just after, meaningful only on an error
    long milliseconds;
};

Attempt Connect() {
    const auto start = std::chrono::steady_clock::now();
    // errno is cleared first so that a value left by earlier calls is not reported as this
    // attempt's cause.
    errno = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const int error = xcb_connection_has_error(connection);
    const int number = errno;
    const auto took = std::chrono::steady_clock::now() - start;
    return {connection, error, number,
            static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count())};
}

const char* ErrorText(int error) {
    switch (error) {
        case XCB_CONN_ERROR:
            return "the connection failed or was closed by the display before its setup reply";
        case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
            return "an extension is not supported";
        case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
            return "out of memory";
        case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
            return "a request was too long";
        case XCB_CONN_CLOSED_PARSE_ERR:
            return "the display name cannot be read";
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return "the display has no such screen";
        default:
            return "an unknown connection error";
    }
}

std::string Describe(const Attempt& attempt) {
    std::string text = ErrorText(attempt.error);
    // The system error text is added only for XCB_CONN_ERROR with a nonzero errno. For example, a
    // refusal after 3 ms reads "the connection failed or was closed by the display before its
    // setup reply (Connection refused) after 3 ms".
    if (attempt.error == XCB_CONN_ERROR && attempt.number != 0) {
        text += " (";
        text += std::strerror(attempt.number);
        text += ")";
    }
    text += " after " + std::to_string(attempt.milliseconds) + " ms";
    return text;
}

}  // namespace

DisplayCheck::DisplayCheck() {
    const Attempt first = Connect();
    // The first attempt's time is kept even when it failed, so Milliseconds() covers both
    // outcomes.
    m_milliseconds = first.milliseconds;
    if (first.error == 0) {
        m_connection = first.connection;
        return;
    }
    // The failed connection is freed here and m_connection stays null, so the destructor has
    // nothing to free.
    xcb_disconnect(first.connection);
    // A second connection tells a display that is gone from one that dropped this connection.
    const Attempt after = Connect();
    // A nonempty m_failure is what makes Accepted() false; the second attempt only adds to the
    // text.
    m_failure = Describe(first) + "; a connection made just after " +
                (after.error == 0 ? "was accepted in " + std::to_string(after.milliseconds) + " ms"
                                  : "failed too: " + Describe(after));
    // The second connection is never kept, even when it was accepted.
    xcb_disconnect(after.connection);
}

DisplayCheck::~DisplayCheck() {
    if (m_connection != nullptr) xcb_disconnect(m_connection);
}

}  // namespace pellora::test
