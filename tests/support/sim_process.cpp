/*
 * Starts the service simulator as a Python child process in its own process group and temporary
 * folder, and reads its chosen ports from a ready file. Tests then query it through plain HTTP
 * GETs on its control port, or read its JSON-lines log directly. The destructor first reports any
 * writes the simulator refused, which needs the control port or the log still present, and only
 * then stops the process and deletes the folder. Stopping first would lose both.
 */
#include "tests/support/sim_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/group_reaper.h"

// The child inherits this process's environment through posix_spawn's last argument, so variables
// set by applyEnvironment or TraceCapture reach it.
extern char** environ;

namespace pellora::test {
namespace {

using Clock = std::chrono::steady_clock;

// Gives an empty string when the file is missing or unreadable, which the ready-file loop treats
// as not ready yet.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool ParseJson(const std::string& text, Json::Value& out) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    return reader->parse(text.data(), text.data() + text.size(), &out, &errors);
}

std::string MakeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    // Uses TMPDIR when it is set and non-empty, otherwise /tmp. mkdtemp needs the trailing XXXXXX
    // and a writable, NUL-terminated buffer, hence the vector copy.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/pellora-sim-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        throw std::runtime_error("SimProcess: cannot create a temporary folder");
    }
    return buf.data();
}

/// Sends a GET with Connection: close and returns the whole reply (head and body).
std::string RawGet(const std::string& host, int port, const std::string& target) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("SimProcess: socket() failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
        ::close(fd);
        throw std::runtime_error("SimProcess: bad host " + host);
    }
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        throw std::runtime_error("SimProcess: cannot reach the control port");
    }
    std::string request =
        "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the test program.
        ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("SimProcess: control request not sent");
        }
        sent += static_cast<size_t>(n);
    }
    std::string reply;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    char buf[65536];
    // Reading stops after 10 seconds or 64 MiB, whichever comes first. A poll timeout of 100 ms
    // only loops back to recheck both limits.
    while (Clock::now() < deadline && reply.size() < (64u << 20)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        reply.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return reply;
}

/// The interpreter behind PELLORA_PYTHON, as the build found it; PELLORA_PYTHON itself when that
/// one is gone since.
std::string PythonExecutable() {
    // Uses PELLORA_REAL_PYTHON when it is executable, otherwise PELLORA_PYTHON.
    return ::access(PELLORA_REAL_PYTHON, X_OK) == 0 ? PELLORA_REAL_PYTHON : PELLORA_PYTHON;
}

}  // namespace

SimProcess::SimProcess(SimOptions options) : host_(options.host) {
    folder_ = MakeTempFolder();
    const std::string ready = folder_ + "/ready.json";
    const std::string data = folder_ + "/data";
    std::filesystem::create_directories(data);

    std::vector<std::string> args = {PythonExecutable(),
                                     PELLORA_SIM_SCRIPT,
                                     "--host",
                                     options.host,
                                     "--log",
                                     logPath(),
                                     "--data-dir",
                                     data,
                                     "--ready-file",
                                     ready,
                                     "--lifetime",
                                     std::to_string(options.lifetimeSeconds)};
    if (!options.seed.empty()) {
        args.push_back("--seed");
        args.push_back(options.seed);
    }
    for (const auto& f : options.faults) {
        args.push_back("--fault");
        args.push_back(f);
    }
    for (const auto& a : options.extraArgs) args.push_back(a);
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until posix_spawn has
    // copied them.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = folder_ + "/stdout.txt";
    const std::string err = folder_ + "/stderr.txt";
    // Standard input comes from /dev/null, and output and errors go to files in the run folder.
    // The error file is what a failed start reports.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A group of its own, watched: it ends with the test program even when no clean-up runs.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // A process group id of 0 makes the child the leader of a new group whose id is its own pid.
    posix_spawnattr_setpgroup(&attributes, 0);
    int rc = posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // Only a started child is registered with WatchGroup. ForgetGroup in stop undoes this.
    if (rc == 0) WatchGroup(pid_);
    if (rc != 0) {
        pid_ = -1;
        std::filesystem::remove_all(folder_);
        throw std::runtime_error(std::string("SimProcess: cannot start the simulator: ") +
                                 std::strerror(rc));
    }

    // A bound, not an expectation: on a loaded machine the interpreter alone takes seconds.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    Json::Value ports;
    bool up = false;
    while (Clock::now() < deadline) {
        int status = 0;
        // If the child has already exited, the loop gives up at once and does not wait out the 60
        // seconds.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        std::string text = ReadWholeFile(ready);
        // The file counts as ready only when it ends in a line feed and parses, so a half-written
        // file is read again on the next pass.
        if (!text.empty() && text.back() == '\n' && ParseJson(text, ports)) {
            up = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!up) {
        // The error output is read before stop, because stop deletes the folder that holds it.
        std::string why = ReadWholeFile(err);
        stop();
        throw std::runtime_error("SimProcess: the simulator did not start: " + why);
    }
    // A port missing from the ready file reads as 0.
    webPort_ = ports["web"].asInt();
    loginPort_ = ports["login"].asInt();
    sendPort_ = ports["send"].asInt();
    updatePort_ = ports["update"].asInt();
    controlPort_ = ports["control"].asInt();
}

SimProcess::~SimProcess() {
    // Refused writes are reported before stop, because violations needs the live control port or
    // the log, and stop removes the folder.
    if (!violationsExpected_) reportViolations();
    stop();
}

void SimProcess::reportViolations() const {
    // An empty folder means stop has already run and there is nothing left to query.
    if (folder_.empty()) return;
    for (const auto& v : violations()) {
        ADD_FAILURE() << "the simulator refused a write as the service would: "
                      << v["method"].asString() << " " << v["path"].asString() << ": "
                      << v["why"].asString();
    }
}

std::vector<Json::Value> SimProcess::violations() const {
    Json::Value list;
    try {
        // A control failure, a bad reply or a non-array reply all fall through to the log instead
        // of failing the test.
        if (!ParseJson(control("violations"), list) || !list.isArray()) list = Json::Value();
    } catch (const std::exception&) {
        list = Json::Value();
    }
    std::vector<Json::Value> out;
    if (list.isArray()) {
        for (const auto& v : list) out.push_back(v);
        return out;
    }
    // The simulator no longer answers: what its log kept.
    return logEntries("http", "violation");
}

void SimProcess::expectViolations() { violationsExpected_ = true; }

void SimProcess::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + std::chrono::seconds(2);
        bool reaped = false;
        while (Clock::now() < deadline) {
            int status = 0;
            pid_t r = ::waitpid(pid_, &status, WNOHANG);
            // ECHILD counts as reaped: the child has already been collected elsewhere.
            if (r == pid_ || (r < 0 && errno == ECHILD)) {
                reaped = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // After two seconds without exit, SIGKILL and a blocking waitpid make sure no process is
        // left behind.
        if (!reaped) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        ForgetGroup(pid_);
        pid_ = -1;
    }
    if (!folder_.empty()) {
        std::error_code ec;
        // The error_code form keeps removal failures from throwing out of the destructor.
        std::filesystem::remove_all(folder_, ec);
        folder_.clear();
    }
}

const std::string& SimProcess::host() const { return host_; }
int SimProcess::webPort() const { return webPort_; }
int SimProcess::loginPort() const { return loginPort_; }
int SimProcess::sendPort() const { return sendPort_; }
int SimProcess::updatePort() const { return updatePort_; }
int SimProcess::controlPort() const { return controlPort_; }
const std::string& SimProcess::folder() const { return folder_; }
std::string SimProcess::dataDir() const { return folder_ + "/data"; }
std::string SimProcess::logPath() const { return folder_ + "/sim.log"; }

std::vector<Json::Value> SimProcess::logEntries() const {
    std::vector<Json::Value> entries;
    std::istringstream in(ReadWholeFile(logPath()));
    std::string line;
    while (std::getline(in, line)) {
        // When the last line has no line feed, getline sets eof on it, so the loop skips that
        // line. A complete last line does not set eof.
        if (in.eof()) break;  // a last line without its line feed is still being written
        Json::Value v;
        if (!line.empty() && ParseJson(line, v)) entries.push_back(std::move(v));
    }
    return entries;
}

std::vector<Json::Value> SimProcess::logEntries(const std::string& kind) const {
    std::vector<Json::Value> out;
    for (auto& e : logEntries()) {
        if (e["kind"].asString() == kind) out.push_back(std::move(e));
    }
    return out;
}

std::vector<Json::Value> SimProcess::logEntries(const std::string& kind,
                                                const std::string& event) const {
    std::vector<Json::Value> out;
    for (auto& e : logEntries(kind)) {
        if (e["event"].asString() == event) out.push_back(std::move(e));
    }
    return out;
}

std::string SimProcess::control(const std::string& commandAndQuery) const {
    std::string target = "/__sim/" + commandAndQuery;
    std::string reply = RawGet(host_, controlPort_, target);
    auto end = reply.find("\r\n\r\n");
    // The reply must start with the status line and contain the blank line that ends the headers.
    // For "HTTP/1.1 200 OK", offset 9 holds the three-digit status "200".
    if (reply.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) {
        throw std::runtime_error("SimProcess: bad control reply for " + commandAndQuery);
    }
    // The body is everything after the blank line, taken as sent.
    std::string body = reply.substr(end + 4);
    if (reply.compare(9, 3, "200") != 0) {
        throw std::runtime_error("SimProcess: control " + commandAndQuery + " failed: " + body);
    }
    return body;
}

Json::Value SimProcess::state() const {
    Json::Value v;
    if (!ParseJson(control("state"), v)) throw std::runtime_error("SimProcess: bad state dump");
    return v;
}

std::map<std::string, std::string> SimProcess::environment() const {
    // The three host variables all point at the same address. Only the five ports differ.
    return {{"PELLORA_SERVICE_HOST", host_},
            {"PELLORA_UPDATE_HOST", host_},
            {"PELLORA_HOME_HOST", host_},
            {"PELLORA_WEB_PORT", std::to_string(webPort_)},
            {"PELLORA_LOGIN_PORT", std::to_string(loginPort_)},
            {"PELLORA_SEND_PORT", std::to_string(sendPort_)},
            {"PELLORA_UPDATE_PORT", std::to_string(updatePort_)}};
}

void SimProcess::applyEnvironment() const {
    // The third argument of 1 overwrites any value already set.
    for (const auto& [name, value] : environment()) ::setenv(name.c_str(), value.c_str(), 1);
}

// Reads the text two characters at a time, upper or lower case: "4a" gives 4*16+10 = 74.
std::string FromHex(const std::string& hex) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        int hi = nibble(hex[i]);
        int lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) throw std::invalid_argument("FromHex: not a hex text");
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    // The odd-length check comes after the loop, so a non-hex character in the paired part is
    // reported first. With "4a5", "4a" is decoded and then the length error is thrown.
    if (hex.size() % 2 != 0) throw std::invalid_argument("FromHex: odd length");
    return out;
}

std::string PercentEncode(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        // Only the unreserved characters of RFC 3986 stay as they are.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            // The byte is written as % plus two upper-case hex digits: a space, 0x20, becomes
            // "%20", and 0xC3 becomes "%C3".
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

}  // namespace pellora::test
