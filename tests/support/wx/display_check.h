#pragma once
// A connection to the test display made before the toolkit starts, so that a start that fails
// says why.

#include <string>

struct xcb_connection_t;

namespace pellora::test {

/// Connects to the display named by DISPLAY, as the toolkit does, and holds the connection while
/// it lives; when the display refused or dropped it, says why.
class DisplayCheck {
  public:
    /// Connects now and notes how long it took.
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    /// True when the display accepted the connection.
    bool Accepted() const { return m_failure.empty(); }

    /// Why the display did not accept it (the connection's error, errno, the time it took and
    /// whether a connection made just after is accepted); empty when it did.
    const std::string& Failure() const { return m_failure; }

    /// How long the connection took, in milliseconds.
    long Milliseconds() const { return m_milliseconds; }

  private:
    xcb_connection_t* m_connection = nullptr;
    std::string m_failure;
    long m_milliseconds = 0;
};

}  // namespace pellora::test
