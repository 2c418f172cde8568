#pragma once
// A named pipe in a file's place, with a writer standing ready behind it.

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <thread>

namespace pellora::test {

/// Makes a named pipe at path and a writer that waits there to write text: an open of path that
/// waits for a writer reads the text at once, one that does not wait never does. The writer is
/// let go (and joined) on destruction.
class ReadyPipeWriter {
  public:
    ReadyPipeWriter(std::string path, std::string text)
        : m_path(std::move(path)), m_made(::mkfifo(m_path.c_str(), 0600) == 0) {
        if (!m_made) return;
        m_writer = std::thread([this, text = std::move(text)] {
            // A reader gone before the write gives an error, not the signal.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd < 0) return;
            (void)!::write(fd, text.data(), text.size());
            ::close(fd);
        });
    }
    ~ReadyPipeWriter() {
        if (!m_writer.joinable()) return;
        // A reader of ours releases a writer still waiting for one.
        const int reader = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_writer.join();
        if (reader >= 0) ::close(reader);
    }
    ReadyPipeWriter(const ReadyPipeWriter&) = delete;
    ReadyPipeWriter& operator=(const ReadyPipeWriter&) = delete;

    /// True when the pipe was made.
    bool Made() const { return m_made; }

  private:
    std::string m_path;
    bool m_made = false;
    std::thread m_writer;
};

/// True when path is still a named pipe.
inline bool IsPipe(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

}  // namespace pellora::test
