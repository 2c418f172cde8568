#pragma once
// The service simulator as a test starts it: a process of its own on ephemeral loopback ports,
// its log of what the service received, its faults and the writes it refused.

#include <json/json.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pellora::test {

/// How a simulator is started.
struct SimOptions {
    std::string host = "127.0.0.1";   ///< loopback address to bind
    std::string seed;                 ///< seed JSON path; empty = sim/seed.json
    std::vector<std::string> faults;  ///< each "name" or "name=arg" (see sim/pellora_sim.py --help)
    int lifetimeSeconds = 120;        ///< the simulator stops by itself after this
    std::vector<std::string> extraArgs;  ///< further command-line arguments of the simulator
};

/// Default options with the given faults.
inline SimOptions WithFaults(std::vector<std::string> faults) {
    SimOptions options;
    options.faults = std::move(faults);
    return options;
}

/// A running simulator on ephemeral loopback ports; stopped on destruction. Every write the
/// simulator refused as the service would (a protocol violation) fails the running test when
/// the simulator is destroyed, unless the test declared it with expectViolations().
class SimProcess {
  public:
    /// Starts the simulator and waits until it listens; throws std::runtime_error on failure.
    explicit SimProcess(SimOptions options = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    /// Address the simulator listens on.
    const std::string& host() const;
    /// Port of the web server.
    int webPort() const;
    /// Port of the login connection.
    int loginPort() const;
    /// Port of the send connection.
    int sendPort() const;
    /// Port of the update host.
    int updatePort() const;
    /// Port that serves only the control pages.
    int controlPort() const;

    /// Log entries (one JSON object per line of the simulator's JSON-lines log) written so far.
    std::vector<Json::Value> logEntries() const;
    /// Entries of one kind ("http", "login", "send", "update").
    std::vector<Json::Value> logEntries(const std::string& kind) const;
    /// Entries of one kind and one event ("request", "record", "check", "open", ...).
    std::vector<Json::Value> logEntries(const std::string& kind, const std::string& event) const;

    /// The writes refused so far, each {"method","path","why"} (also logged as http violation).
    std::vector<Json::Value> violations() const;
    /// Declares that this test provokes refused writes: they no longer fail it.
    void expectViolations();

    /// GET /__sim/<command> (faults at run time, pushes, state dump); the body. Throws when the
    /// simulator cannot be reached.
    std::string control(const std::string& commandAndQuery) const;
    /// The state dump (/__sim/state) parsed; texts are UTF-8.
    Json::Value state() const;

    /// PELLORA_SERVICE_HOST/UPDATE_HOST/HOME_HOST and PELLORA_*_PORT values for this simulator.
    std::map<std::string, std::string> environment() const;
    /// Sets those variables in this process (for in-process clients).
    void applyEnvironment() const;

    /// Folder holding stored uploads (fileSave/).
    std::string dataDir() const;
    /// The temporary folder of this run (log, data dir, ready file).
    const std::string& folder() const;
    /// Path of the JSON-lines log.
    std::string logPath() const;

  private:
    void stop();
    void reportViolations() const;

    std::string host_;
    std::string folder_;
    pid_t pid_ = -1;
    int webPort_ = 0;
    int loginPort_ = 0;
    int sendPort_ = 0;
    int updatePort_ = 0;
    int controlPort_ = 0;
    bool violationsExpected_ = false;
};

/// Decodes a lowercase hex text of the log into bytes.
std::string FromHex(const std::string& hex);

/// Percent-encodes bytes outside A-Za-z0-9-._~ (for control queries such as fault=...).
std::string PercentEncode(const std::string& bytes);

}  // namespace pellora::test
