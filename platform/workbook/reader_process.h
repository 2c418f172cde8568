#pragma once
// One started reader child: the running executable started anew with the internal argument,
// its request channel (its standard input) and the pipe of its frames (its standard output).

#include <sys/types.h>

#include <string>

namespace pellora::workbook {

/// A reader child process, started and not yet asked; it is ended and waited for by its owner.
class ReaderProcess {
  public:
    ReaderProcess() = default;
    ReaderProcess(const ReaderProcess&) = delete;
    ReaderProcess& operator=(const ReaderProcess&) = delete;
    ReaderProcess(ReaderProcess&& other) noexcept;
    ReaderProcess& operator=(ReaderProcess&& other) noexcept;
    /// Ends a child still running (by its id) and waits for it.
    ~ReaderProcess();

    /// Starts program as a reader child; false when it cannot start. The child keeps no
    /// descriptor but its standard ones, and is spawned without a copy of this process. A child
    /// started in advance (inAdvance) is told so, and readies its heap while it waits.
    bool Start(const std::string& program, bool inAdvance = false);

    /// True while the child is started and has not ended.
    bool Alive();

    /// Sends the request (task, path and limits as RunReaderChild reads them) and ends it;
    /// false when the child no longer takes it.
    bool Ask(const std::string& task, const std::string& path, long maxCells,
             unsigned long long memoryBytes, unsigned cpuMilliseconds);

    /// The pipe the child writes its frames to.
    int Output() const { return m_out; }

    /// Ends the child by its id (when it runs past its time or writes a bad stream).
    void Kill();

    /// Waits for the child's end; true when it ended by itself with status 0.
    bool Reap();

    /// The child's id, or -1.
    pid_t Pid() const { return m_pid; }

    /// The program it was started from.
    const std::string& Program() const { return m_program; }

  private:
    void Close();

    std::string m_program;
    pid_t m_owner = -1;  // the process that started the child (a fork's copy leaves it alone)
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

}  // namespace pellora::workbook
