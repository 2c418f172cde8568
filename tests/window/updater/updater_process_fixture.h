#pragma once
// The built updater run as its own process in a test installation folder against the
// simulator's update host, started from another folder as a launcher would start it.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/http_get.h"
#include "tests/support/poll_until.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "updater_run.h"

namespace pellora::updater {

inline constexpr const char* kIniBefore =
    "[PROGRAM]\r\nVERSION=1.0.5\r\nUPDATE=2023-01-01 00:00:00\r\n";
inline constexpr const char* kMarkerTag = "PELLORA-STUB-MARKER=";

inline std::string KeysDir() { return PELLORA_TEST_KEYS_DIR; }

/// The stand-in client with a marker appended that it reports when started.
inline std::string StubWithMarker(const std::string& marker) {
    return test::ReadAll(PELLORA_STUB_CLIENT) + "\n" + kMarkerTag + marker + "\n";
}

/// Runs the signing tool with args; its exit code.
inline int RunSignTool(const std::string& args) {
    const int status = std::system((std::string(PELLORA_SIGN_TOOL) + " " + args).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// One start of the stand-in client, as it recorded it.
struct ClientStart {
    std::string args, cwd, marker, backend, xls;
};

/// The starts the stand-in programs recorded in file (one line each, tab-separated fields).
inline std::vector<ClientStart> ReadStarts(const std::string& file) {
    std::vector<ClientStart> starts;
    for (const std::string& line : test::ReadLines(file)) {
        ClientStart start;
        for (std::size_t pos = 0; pos < line.size();) {
            std::size_t tab = line.find('\t', pos);
            if (tab == std::string::npos) tab = line.size();
            const std::string field = line.substr(pos, tab - pos);
            const std::size_t eq = field.find('=');
            const std::string name = field.substr(0, eq);
            const std::string value = eq == std::string::npos ? "" : field.substr(eq + 1);
            if (name == "args") start.args = value;
            if (name == "cwd") start.cwd = value;
            if (name == "marker") start.marker = value;
            if (name == "gdk_backend") start.backend = value;
            if (name == "xls") start.xls = value;
            pos = tab + 1;
        }
        starts.push_back(start);
    }
    return starts;
}

class UpdaterProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(KeysDir() + "/update.key"))
            << "the test key pair is missing in " << KeysDir()
            << ": run scripts/test (or `pellora-sign --keygen " << KeysDir()
            << "/update` and build again)";
        install_ = root_.File("install");
        start_ = root_.File("start");
        for (const std::string& folder :
             {install_, start_, root_.File("release"), root_.File("lock")}) {
            std::filesystem::create_directories(folder);
        }
        sim_ = std::make_unique<test::SimProcess>();
    }

    void TearDown() override {
        // Nothing is ever written where the user stood.
        if (start_.empty()) return;
        std::error_code ec;
        EXPECT_TRUE(std::filesystem::is_empty(start_, ec)) << "files appeared in the start folder";
    }

    /// Puts the updater, the installed client and update.ini into the installation folder.
    void Install() {
        std::filesystem::copy_file(PELLORA_UPDATER_EXE, install_ + "/pelloraupdater");
        test::WriteAll(install_ + "/pellora", StubWithMarker("installed"));
        ::chmod((install_ + "/pellora").c_str(), 0755);
        test::WriteAll(install_ + "/update.ini", kIniBefore);
    }

    /// Makes the release of version (signed for signedVersion with the key at key) and offers
    /// it on the update host.
    void Offer(const std::string& version, const std::string& signedVersion = "",
               const std::string& key = "") {
        release_ = root_.File("release/pellora.exe");
        releaseBytes_ = StubWithMarker("new-" + version);
        test::WriteAll(release_, releaseBytes_);
        const std::string signer = key.empty() ? KeysDir() + "/update.key" : key;
        ASSERT_EQ(RunSignTool("--key " + signer + " --version " +
                              (signedVersion.empty() ? version : signedVersion) + " " + release_),
                  0);
        sim_->control("update?version=" + UrlEncode(version) + "&exe_path=" + UrlEncode(release_) +
                      "&sig_path=" + UrlEncode(release_ + ".sig"));
    }

    /// Changes one byte of the offered release after it was signed.
    void Tamper() {
        std::string bytes = test::ReadAll(release_);
        bytes[bytes.size() / 2] ^= 0x01;
        test::WriteAll(release_, bytes);
    }

    /// Sets a simulator fault (its text as the simulator takes it).
    void Fault(const std::string& fault) {
        ASSERT_EQ(sim_->control("fault?set=" + UrlEncode(fault)).substr(0, 2), "ok") << fault;
    }

    /// Runs the updater from the start folder; it must end by itself with exit code 0.
    test::UpdaterExit RunUpdater(std::map<std::string, std::string> extraEnv = {}) {
        return ExpectEndedByItself(StartUpdater(std::move(extraEnv)).get());
    }

    /// Starts the updater from the start folder; the future tells how it ended.
    std::future<test::UpdaterExit> StartUpdater(std::map<std::string, std::string> extraEnv = {}) {
        std::map<std::string, std::string> env = sim_->environment();
        env["PELLORA_UI_TRACE"] = root_.File("trace.jsonl");
        env["PELLORA_LOCK_DIR"] = root_.File("lock");
        for (const auto& [name, value] : extraEnv) env[name] = value;
        const std::string program = install_ + "/pelloraupdater";
        const std::string cwd = start_;
        return std::async(std::launch::async, [program, cwd, env] {
            return test::RunProgram(program, cwd, env, std::chrono::seconds(90));
        });
    }

    static test::UpdaterExit ExpectEndedByItself(const test::UpdaterExit& exit) {
        EXPECT_TRUE(exit.finished) << "the updater did not end by itself";
        EXPECT_EQ(exit.exitCode, 0);
        return exit;
    }

    /// The environment that stops a run at moment ("folder-made", "checked") until Resume.
    std::map<std::string, std::string> PauseAt(const std::string& moment) {
        std::filesystem::create_directories(root_.File("pause"));
        return {{"PELLORA_TEST_PAUSE_AT", moment}, {"PELLORA_TEST_PAUSE_DIR", root_.File("pause")}};
    }
    /// Waits until the run stands at moment; the path it gave there, made absolute.
    std::string Paused(const std::string& moment) const {
        const std::string ready = root_.File("pause/" + moment + ".ready");
        EXPECT_TRUE(test::PollUntil(
            "the updater at " + moment, [&] { return std::filesystem::exists(ready); },
            std::chrono::seconds(90)));
        const std::string path = test::ReadAll(ready);
        return !path.empty() && path[0] == '/' ? path : install_ + "/" + path;
    }
    /// Lets the run stopped at moment go on.
    void Resume(const std::string& moment) {
        test::WriteAll(root_.File("pause/" + moment + ".go"), "");
    }

    /// The details of the traced events named name.
    std::vector<std::string> TraceEvents(const std::string& name) const {
        return test::TraceEvents(root_.File("trace.jsonl"), name);
    }
    std::vector<Json::Value> Trace() const {
        std::vector<Json::Value> entries;
        for (const std::string& line : test::ReadLines(root_.File("trace.jsonl"))) {
            Json::Value value;
            Json::Reader reader;
            if (reader.parse(line, value)) entries.push_back(value);
        }
        return entries;
    }
    std::string End() const {
        const auto ends = TraceEvents("updater-end");
        return ends.size() == 1 ? ends[0] : "(" + std::to_string(ends.size()) + " ends)";
    }

    /// The client's starts of the ended updater: each start it traced, once the started
    /// program has recorded itself.
    std::vector<ClientStart> ClientStarts() const {
        const std::string file = install_ + "/client-starts.txt";
        const auto started = TraceEvents("start-client");
        const auto traced = static_cast<std::size_t>(
            std::count(started.begin(), started.end(), std::string("started")));
        EXPECT_TRUE(test::PollUntil("every started client recorded",
                                    [&] { return ReadStarts(file).size() >= traced; }));
        return ReadStarts(file);
    }

    /// The installed client was started once with "/u" in the installation folder.
    void ExpectClientStarted(const std::string& marker) const {
        const auto starts = ClientStarts();
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].args, "/u");
        EXPECT_EQ(std::filesystem::canonical(starts[0].cwd), std::filesystem::canonical(install_));
        EXPECT_EQ(starts[0].marker, marker);
    }

    void ExpectNoClientStarted() const { EXPECT_TRUE(ClientStarts().empty()); }

    /// The newly offered client is installed, recorded and was started.
    void ExpectUpdated(const std::string& version) const {
        EXPECT_EQ(End(), "updated");
        ExpectClientStarted("new-" + version);
        EXPECT_EQ(test::ReadAll(install_ + "/pellora"), releaseBytes_);
        EXPECT_FALSE(std::filesystem::exists(install_ + "/pellora.tmp"));
        const std::string ini = test::ReadAll(install_ + "/update.ini");
        EXPECT_NE(ini.find("VERSION=" + version + "\r\n"), std::string::npos) << ini;
    }

    /// Nothing of the installation changed and no download is left.
    void ExpectInstallationUnchanged() const {
        EXPECT_EQ(test::ReadAll(install_ + "/update.ini"), kIniBefore);
        EXPECT_FALSE(std::filesystem::exists(install_ + "/pellora.tmp"));
        EXPECT_FALSE(std::filesystem::exists(install_ + "/pellora.update"));
        EXPECT_EQ(test::ReadAll(install_ + "/pellora"), StubWithMarker("installed"));
    }

    /// Paths requested from the update host.
    std::vector<std::string> UpdateRequests() const {
        std::vector<std::string> paths;
        for (const Json::Value& entry : sim_->logEntries("update", "request")) {
            paths.push_back(entry.get("path", "").asString());
        }
        return paths;
    }

    test::TempFolder root_;
    std::unique_ptr<test::SimProcess> sim_;
    std::string install_;
    std::string start_;
    std::string release_;
    std::string releaseBytes_;
};

}  // namespace pellora::updater
