// The built updater run as its own process in a test installation against the simulator's
// update host: every end of a run, seen from outside.
#include <gtest/gtest.h>
#include <json/json.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/http_get.h"
#include "platform/instance_guard.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "updater/update_files.h"
#include "updater/update_sequence.h"
#include "updater_run.h"

namespace pellora::updater {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::ReadLines;
using test::TempFolder;
using test::WriteAll;

constexpr const char* kIniBefore = "[PROGRAM]\r\nVERSION=1.0.5\r\nUPDATE=2023-01-01 00:00:00\r\n";
constexpr const char* kMarkerTag = "PELLORA-STUB-MARKER=";

std::string KeysDir() { return PELLORA_TEST_KEYS_DIR; }

/// The stand-in client with a marker appended that it reports when started.
std::string StubWithMarker(const std::string& marker) {
    return ReadAll(PELLORA_STUB_CLIENT) + "\n" + kMarkerTag + marker + "\n";
}

int RunSignTool(const std::string& args) {
    const int status = std::system((std::string(PELLORA_SIGN_TOOL) + " " + args).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// One start of the stand-in client.
struct ClientStart {
    std::string args, cwd, marker;
};

class UpdaterProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(KeysDir() + "/update.key"))
            << "the test key pair is missing in " << KeysDir()
            << ": run scripts/test (or `pellora-sign --keygen " << KeysDir()
            << "/update` and build again)";
        sim_ = std::make_unique<test::SimProcess>();
        programs_ = root_.File("install");
        install_ = programs_;
        fs::create_directories(programs_);
        fs::create_directories(root_.File("release"));
        fs::create_directories(root_.File("lock"));
    }

    /// Puts the updater and the installed client into the programs folder, update.ini into the
    /// installation folder.
    void Install() {
        fs::copy_file(PELLORA_UPDATER_EXE, programs_ + "/pelloraupdater");
        WriteAll(programs_ + "/pellora", StubWithMarker("installed"));
        ::chmod((programs_ + "/pellora").c_str(), 0755);
        if (install_ != programs_) fs::create_directories(install_);
        WriteAll(install_ + "/update.ini", kIniBefore);
    }

    /// Makes the release of version (signed for signedVersion with the key at key) and offers
    /// it on the update host.
    void Offer(const std::string& version, const std::string& signedVersion = "",
               const std::string& key = "") {
        release_ = root_.File("release/pellora.exe");
        releaseBytes_ = StubWithMarker("new-" + version);
        WriteAll(release_, releaseBytes_);
        const std::string signer = key.empty() ? KeysDir() + "/update.key" : key;
        ASSERT_EQ(RunSignTool("--key " + signer + " --version " +
                              (signedVersion.empty() ? version : signedVersion) + " " + release_),
                  0);
        sim_->control("update?version=" + UrlEncode(version) + "&exe_path=" + UrlEncode(release_) +
                      "&sig_path=" + UrlEncode(release_ + ".sig"));
    }

    /// Sets a simulator fault (its text as the simulator takes it).
    void Fault(const std::string& fault) {
        ASSERT_EQ(sim_->control("fault?set=" + UrlEncode(fault)).substr(0, 2), "ok") << fault;
    }

    /// Runs the updater; it must end by itself with exit code 0.
    void RunUpdater() {
        std::map<std::string, std::string> env = sim_->environment();
        env["PELLORA_UI_TRACE"] = root_.File("trace.jsonl");
        env["PELLORA_BOX_AUTOANSWER"] = "1";
        env["PELLORA_LOCK_DIR"] = root_.File("lock");
        const test::UpdaterExit exit = test::RunProgram(programs_ + "/pelloraupdater", install_,
                                                        env, std::chrono::seconds(60));
        ASSERT_TRUE(exit.finished) << "the updater did not end by itself";
        EXPECT_EQ(exit.exitCode, 0);
    }

    /// The trace entries with member event equal to name (their "detail").
    std::vector<std::string> TraceEvents(const std::string& name) const {
        std::vector<std::string> details;
        for (const Json::Value& entry : Trace()) {
            if (entry.get("event", "").asString() == name) {
                details.push_back(entry.get("detail", "").asString());
            }
        }
        return details;
    }
    std::vector<Json::Value> Trace() const {
        std::vector<Json::Value> entries;
        for (const std::string& line : ReadLines(root_.File("trace.jsonl"))) {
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

    /// The client's starts: waits for the first, then a moment for any other.
    std::vector<ClientStart> ClientStarts(bool expectOne) const {
        const std::string file = programs_ + "/client-starts.txt";
        if (expectOne) test::WaitForFile(file, std::chrono::seconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(expectOne ? 200 : 1500));
        std::vector<ClientStart> starts;
        for (const std::string& line : ReadLines(file)) {
            ClientStart start;
            for (std::size_t pos = 0; pos < line.size();) {
                std::size_t tab = line.find('\t', pos);
                if (tab == std::string::npos) tab = line.size();
                const std::string field = line.substr(pos, tab - pos);
                const std::size_t eq = field.find('=');
                const std::string name = field.substr(0, eq);
                const std::string value = field.substr(eq + 1);
                if (name == "args") start.args = value;
                if (name == "cwd") start.cwd = value;
                if (name == "marker") start.marker = value;
                pos = tab + 1;
            }
            starts.push_back(start);
        }
        return starts;
    }

    /// The installed client was started once with "/u" from the installation folder.
    void ExpectClientStarted(const std::string& marker) const {
        const auto starts = ClientStarts(true);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].args, "/u");
        EXPECT_EQ(fs::canonical(starts[0].cwd), fs::canonical(install_));
        EXPECT_EQ(starts[0].marker, marker);
    }

    void ExpectNoClientStarted() const { EXPECT_TRUE(ClientStarts(false).empty()); }

    /// Nothing of the installation changed and no download is left.
    void ExpectInstallationUnchanged() const {
        EXPECT_EQ(ReadAll(install_ + "/update.ini"), kIniBefore);
        EXPECT_FALSE(fs::exists(install_ + "/pellora.tmp"));
        EXPECT_EQ(ReadAll(programs_ + "/pellora"), StubWithMarker("installed"));
    }

    /// Paths requested from the update host.
    std::vector<std::string> UpdateRequests() const {
        std::vector<std::string> paths;
        for (const Json::Value& entry : sim_->logEntries("update", "request")) {
            paths.push_back(entry.get("path", "").asString());
        }
        return paths;
    }

    TempFolder root_;
    std::unique_ptr<test::SimProcess> sim_;
    std::string programs_;
    std::string install_;
    std::string release_;
    std::string releaseBytes_;
};

TEST_F(UpdaterProcessTest, UpdatedInstallsTheSignedClientAndStartsIt) {
    Install();
    WriteAll(install_ + "/pellora.tmp", "left by an interrupted run");
    Offer("1.0.6");
    RunUpdater();
    EXPECT_EQ(End(), "updated");
    ExpectClientStarted("new-1.0.6");
    EXPECT_EQ(ReadAll(install_ + "/pellora"), releaseBytes_);
    struct stat st {};
    ASSERT_EQ(::stat((install_ + "/pellora").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_FALSE(fs::exists(install_ + "/pellora.tmp"));

    const std::string ini = ReadAll(install_ + "/update.ini");
    EXPECT_NE(ini.find("VERSION=1.0.6\r\n"), std::string::npos) << ini;
    const std::size_t update = ini.find("UPDATE=");
    ASSERT_NE(update, std::string::npos);
    const std::string when = ini.substr(update + 7, 19);
    EXPECT_EQ(when.size(), 19u);
    EXPECT_EQ(when[4], '-');
    EXPECT_EQ(when[10], ' ');
    EXPECT_EQ(when[16], ':');
    EXPECT_NE(when, "2023-01-01 00:00:00");

    EXPECT_EQ(TraceEvents("status"), (std::vector<std::string>{kStatusChecking, kStatusRequest,
                                                               kStatusPreparing, kStatusDone}));
    EXPECT_EQ(UpdateRequests(),
              (std::vector<std::string>{"DezedorOzozAduzizuzerod.asp", "nologo/pellora.exe",
                                        "nologo/pellora.exe.sig"}));
}

TEST_F(UpdaterProcessTest, CurrentStartsTheInstalledClient) {
    Install();
    Offer("1.0.5");
    RunUpdater();
    EXPECT_EQ(End(), "current");
    ExpectClientStarted("installed");
    ExpectInstallationUnchanged();
    EXPECT_EQ(TraceEvents("status").back(), kStatusCurrent);
    EXPECT_EQ(UpdateRequests(), (std::vector<std::string>{"DezedorOzozAduzizuzerod.asp"}));
}

TEST_F(UpdaterProcessTest, RefusedShowsTheBoxAndStartsNoClient) {
    Install();
    Offer("0");
    RunUpdater();
    EXPECT_EQ(End(), "refused");
    int boxes = 0;
    for (const Json::Value& entry : Trace()) {
        if (!entry.isMember("box")) continue;
        ++boxes;
        EXPECT_EQ(entry["box"].asString(), kRefusalText);
        EXPECT_EQ(entry["caption"].asString(), "::::알림창");
        EXPECT_EQ(entry["icon"].asString(), "none");
        EXPECT_EQ(entry["owner"].asString(), "view");
    }
    EXPECT_EQ(boxes, 1);
    ExpectNoClientStarted();
    ExpectInstallationUnchanged();
}

TEST_F(UpdaterProcessTest, ReplacementFailedKeepsAndStartsTheOldClient) {
    // The programs live in one folder, the installation's files in another whose "pellora" is
    // a folder that no rename can replace.
    install_ = root_.File("data");
    Install();
    fs::create_directories(install_ + "/pellora");
    WriteAll(install_ + "/pellora/keep", "old");
    Offer("1.0.6");
    RunUpdater();
    EXPECT_EQ(End(), "replacement-failed");
    ExpectClientStarted("installed");
    ExpectInstallationUnchanged();
    EXPECT_EQ(ReadAll(install_ + "/pellora/keep"), "old");
    EXPECT_EQ(TraceEvents("status").back(), kStatusFailed);
}

TEST_F(UpdaterProcessTest, ASecondUpdaterLeavesTheUpdateToTheFirst) {
    Install();
    Offer("1.0.6");
    ::setenv("PELLORA_LOCK_DIR", root_.File("lock").c_str(), 1);
    InstanceGuard first(kLockName);
    ASSERT_TRUE(first.Acquired());
    RunUpdater();
    EXPECT_EQ(End(), "locked");
    ExpectClientStarted("installed");
    ExpectInstallationUnchanged();
    EXPECT_TRUE(UpdateRequests().empty());
}

/// Faults on the gateway page: the "no answer" end.
class NoAnswerTest : public UpdaterProcessTest,
                     public ::testing::WithParamInterface<const char*> {};

std::string NoAnswerName(const ::testing::TestParamInfo<const char*>& info) {
    static const char* const kNames[] = {"Refused", "ServerError", "NotFound", "ConnectionClosed",
                                         "ControlByteInVersion"};
    return kNames[info.index];
}

TEST_P(NoAnswerTest, StartsTheInstalledClientWithoutAMessage) {
    Install();
    Offer("1.0.6");
    Fault(GetParam());
    RunUpdater();
    EXPECT_EQ(End(), "no-answer");
    ExpectClientStarted("installed");
    ExpectInstallationUnchanged();
    EXPECT_EQ(TraceEvents("status").back(), kStatusRequest);
    for (const Json::Value& entry : Trace()) EXPECT_FALSE(entry.isMember("box"));
}

INSTANTIATE_TEST_SUITE_P(Faults, NoAnswerTest,
                         ::testing::Values("refuse=update", "http500=DezedorOzozAduzizuzerod.asp",
                                           "http404=DezedorOzozAduzizuzerod.asp",
                                           "http_close=DezedorOzozAduzizuzerod.asp",
                                           "update_reply=1.0\n6|10"),
                         NoAnswerName);

/// A download that must not replace the client.
struct BadDownload {
    const char* name;
    const char* fault;          // a simulator fault, or ""
    const char* signedVersion;  // the version the signature covers, "" for the offered one
    bool otherKey;              // signed by a key the build does not trust
    bool tamper;                // one byte of the file changed after signing
    int sizeDelta;              // announced size minus the real size
};

void PrintTo(const BadDownload& bad, std::ostream* os) { *os << bad.name; }

class DownloadFailedTest : public UpdaterProcessTest,
                           public ::testing::WithParamInterface<BadDownload> {};

TEST_P(DownloadFailedTest, StartsTheInstalledClientAndLeavesNothing) {
    const BadDownload& bad = GetParam();
    Install();
    std::string key;
    if (bad.otherKey) {
        ASSERT_EQ(RunSignTool("--keygen " + root_.File("other")), 0);
        key = root_.File("other.key");
    }
    Offer("1.0.6", bad.signedVersion, key);
    if (bad.tamper) {
        std::string bytes = ReadAll(release_);
        bytes[bytes.size() / 2] ^= 0x01;
        WriteAll(release_, bytes);
    }
    if (bad.sizeDelta != 0) {
        sim_->control("update?size=" +
                      std::to_string(static_cast<long>(releaseBytes_.size()) + bad.sizeDelta));
    }
    if (*bad.fault) Fault(bad.fault);
    RunUpdater();
    EXPECT_EQ(End(), "download-failed");
    ExpectClientStarted("installed");
    ExpectInstallationUnchanged();
    EXPECT_EQ(TraceEvents("status").back(), kStatusFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, DownloadFailedTest,
    ::testing::Values(
        BadDownload{"BadSignature", "", "", false, true, 0},
        BadDownload{"SignatureOfAnotherVersion", "", "1.0.7", false, false, 0},
        BadDownload{"UntrustedKey", "", "", true, false, 0},
        BadDownload{"ClientNotFound", "http404=nologo/pellora.exe", "", false, false, 0},
        BadDownload{"SignatureNotFound", "http404=nologo/pellora.exe.sig", "", false, false, 0},
        BadDownload{"ServerError", "http500=nologo/pellora.exe", "", false, false, 0},
        BadDownload{"TruncatedBody", "http_truncate=nologo/pellora.exe", "", false, false, 0},
        BadDownload{"ConnectionClosed", "http_close=nologo/pellora.exe", "", false, false, 0},
        BadDownload{"LongerThanAnnounced", "", "", false, false, -1},
        BadDownload{"ShorterThanAnnounced", "", "", false, false, 1}),
    [](const ::testing::TestParamInfo<BadDownload>& info) { return info.param.name; });

}  // namespace
}  // namespace pellora::updater
