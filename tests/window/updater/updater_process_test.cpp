// The built updater run as its own process against the simulator's update host: every end of
// a run, seen from outside. Every run starts in a folder other than the installation folder.
#include <gtest/gtest.h>
#include <json/json.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <vector>

#include "platform/instance_guard.h"
#include "tests/support/temp_folder.h"
#include "updater/install_lock.h"
#include "updater/update_files.h"
#include "updater/update_sequence.h"
#include "updater_process_fixture.h"

namespace pellora::updater {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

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
    EXPECT_FALSE(fs::exists(install_ + "/pellora.update"));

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
    // The signature first: a host without one costs no download.
    EXPECT_EQ(UpdateRequests(),
              (std::vector<std::string>{"DezedorOzozAduzizuzerod.asp", "nologo/pellora.exe.sig",
                                        "nologo/pellora.exe"}));
}

// The client is its own .xls reader: after an update, the client started reads with the reader
// of the new build, and the folder holds no other executable than the two programs.
TEST_F(UpdaterProcessTest, AfterAnUpdateTheXlsImportRunsTheNewClientsReader) {
    Install();
    Offer("1.0.6");
    const std::string book = root_.File("book.xls");
    WriteAll(book, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
    RunUpdater({{"PELLORA_STUB_XLS", book}});
    ExpectUpdated("1.0.6");
    const auto starts = ClientStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].xls, "reader-new-1.0.6");

    std::vector<std::string> executables;
    for (const auto& entry : fs::directory_iterator(install_)) {
        const auto perms = entry.status().permissions();
        if (entry.is_regular_file() && (perms & fs::perms::owner_exec) != fs::perms::none) {
            executables.push_back(entry.path().filename().string());
        }
    }
    std::sort(executables.begin(), executables.end());
    EXPECT_EQ(executables, (std::vector<std::string>{"pellora", "pelloraupdater"}));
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

TEST_F(UpdaterProcessTest, ReplacementFailedKeepsTheOldClient) {
    // A "pellora" that no rename can replace: a folder (which cannot be started either; the
    // updater still tries, as after every failed replacement).
    fs::copy_file(PELLORA_UPDATER_EXE, install_ + "/pelloraupdater");
    WriteAll(install_ + "/update.ini", kIniBefore);
    fs::create_directories(install_ + "/pellora");
    WriteAll(install_ + "/pellora/keep", "old");
    Offer("1.0.6");
    RunUpdater();
    EXPECT_EQ(End(), "replacement-failed");
    EXPECT_EQ(TraceEvents("start-client"), (std::vector<std::string>{"failed"}));
    EXPECT_EQ(ReadAll(install_ + "/update.ini"), kIniBefore);
    EXPECT_FALSE(fs::exists(install_ + "/pellora.tmp"));
    EXPECT_EQ(ReadAll(install_ + "/pellora/keep"), "old");
    EXPECT_EQ(TraceEvents("status").back(), kStatusFailed);
}

TEST_F(UpdaterProcessTest, ChoosesTheX11BackendWhateverTheUserChose) {
    Install();
    Offer("1.0.5");
    ::unsetenv("GDK_BACKEND");
    RunUpdater();
    EXPECT_EQ(TraceEvents("display"), (std::vector<std::string>{"x11"}));
    auto starts = ClientStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].backend, "x11");  // chosen before the toolkit, inherited by the client

    fs::remove(install_ + "/client-starts.txt");
    fs::remove(root_.File("trace.jsonl"));
    RunUpdater({{"GDK_BACKEND", "wayland"}});
    EXPECT_EQ(TraceEvents("display"), (std::vector<std::string>{"x11"}));
    starts = ClientStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].backend, "x11");  // a Wayland backend would not place the windows
}

TEST_F(UpdaterProcessTest, ASecondUpdaterOfTheFolderWaitsForTheFirstThenStartsItsClient) {
    Install();
    Offer("1.0.6");
    ::setenv("PELLORA_LOCK_DIR", root_.File("lock").c_str(), 1);
    auto first = std::make_unique<InstanceGuard>(InstallLockName(install_));
    ASSERT_TRUE(first->Acquired());
    std::future<test::UpdaterExit> second = StartUpdater();
    ASSERT_TRUE(test::PollUntil(
        "the second updater waiting", [&] { return !TraceEvents("updater-wait").empty(); },
        std::chrono::seconds(90)));
    // While the first runs, the second has not ended.
    EXPECT_EQ(second.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_TRUE(TraceEvents("updater-end").empty());
    first.reset();
    ExpectEndedByItself(second.get());
    EXPECT_EQ(End(), "locked");
    ExpectClientStarted("installed");
    ExpectInstallationUnchanged();
    EXPECT_TRUE(UpdateRequests().empty());
    for (const Json::Value& entry : Trace()) EXPECT_FALSE(entry.isMember("box"));
}

TEST_F(UpdaterProcessTest, AnUpdaterOfAnotherInstallationFolderDoesNotWait) {
    Install();
    Offer("1.0.6");
    ::setenv("PELLORA_LOCK_DIR", root_.File("lock").c_str(), 1);
    // Another installation of the same user, its updater running; and the lock of the name
    // every installation shared before.
    const test::TempFolder other("pellora-other-install");
    const InstanceGuard otherRun(InstallLockName(other.path()));
    const InstanceGuard sharedName(kLockName);
    ASSERT_TRUE(otherRun.Acquired());
    ASSERT_TRUE(sharedName.Acquired());
    // A second name of this installation folder is the same folder, so the same lock.
    fs::create_directory_symlink(install_, root_.File("install-link"));
    EXPECT_EQ(InstallLockName(root_.File("install-link")), InstallLockName(install_));
    EXPECT_NE(InstallLockName(other.path()), InstallLockName(install_));
    RunUpdater();
    ExpectUpdated("1.0.6");
    EXPECT_TRUE(TraceEvents("updater-wait").empty());
}

TEST_F(UpdaterProcessTest, TwoUpdatersStartedTogetherBothEndWithTheClientOfTheNewVersion) {
    Install();
    Offer("1.0.6");
    std::future<test::UpdaterExit> one = StartUpdater();
    std::future<test::UpdaterExit> two = StartUpdater();
    ExpectEndedByItself(one.get());
    ExpectEndedByItself(two.get());
    std::vector<std::string> ends = TraceEvents("updater-end");
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::string>{"locked", "updated"}));
    // The waiting one starts the client after the first has put the new one in place.
    const auto starts = ClientStarts();
    ASSERT_EQ(starts.size(), 2u);
    for (const ClientStart& start : starts) EXPECT_EQ(start.marker, "new-1.0.6");
    EXPECT_EQ(ReadAll(install_ + "/pellora"), releaseBytes_);
    EXPECT_NE(ReadAll(install_ + "/update.ini").find("VERSION=1.0.6\r\n"), std::string::npos);
    // One run asked the host: the waiting one asked nothing.
    EXPECT_EQ(UpdateRequests(),
              (std::vector<std::string>{"DezedorOzozAduzizuzerod.asp", "nologo/pellora.exe.sig",
                                        "nologo/pellora.exe"}));
    for (const Json::Value& entry : Trace()) EXPECT_FALSE(entry.isMember("box"));
}

TEST_F(UpdaterProcessTest, AnOlderBuildNeverReplacesTheClientInPlace) {
    // The client in place says it is 1.0.7; the record is gone, or tells of an older one.
    Install();
    for (const bool withRecord : {false, true}) {
        SCOPED_TRACE(withRecord);
        WriteAll(install_ + "/pellora",
                 StubWithMarker("installed") + "\npellora-client-version=1.0.7\n");
        ::chmod((install_ + "/pellora").c_str(), 0755);
        if (withRecord) {
            WriteAll(install_ + "/update.ini", "[PROGRAM]\r\nVERSION=1.0.1\r\n");
        } else {
            fs::remove(install_ + "/update.ini");
        }
        const std::string before = ReadAll(install_ + "/pellora");
        Offer("1.0.6");
        fs::remove(install_ + "/client-starts.txt");
        fs::remove(root_.File("trace.jsonl"));
        RunUpdater();
        EXPECT_EQ(End(), "current");
        ExpectClientStarted("installed");
        EXPECT_EQ(ReadAll(install_ + "/pellora"), before);
        // The version asked, nothing downloaded.
        const std::vector<std::string> asked = UpdateRequests();
        EXPECT_EQ(std::count(asked.begin(), asked.end(), "nologo/pellora.exe"), 0);
    }
}

TEST_F(UpdaterProcessTest, AStageFolderLeftByAnEarlierRunIsEmptiedAndUsedAgain) {
    Install();
    const std::string stage = install_ + "/" + kStageFolder;
    fs::create_directory(stage);
    ::chmod(stage.c_str(), 0755);
    WriteAll(stage + "/" + kTempFile, "half a download");
    WriteAll(stage + "/other", "left by an earlier run");
    const test::TempFolder elsewhere("pellora-elsewhere");
    const std::string kept = elsewhere.Write("kept", "not the updater's");
    fs::create_symlink(kept, stage + "/link");
    Offer("1.0.6");
    RunUpdater();
    ExpectUpdated("1.0.6");
    EXPECT_FALSE(fs::exists(stage));
    EXPECT_EQ(ReadAll(kept), "not the updater's");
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
    if (bad.tamper) Tamper();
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
        BadDownload{"BadSignature", "", "", false, true},
        BadDownload{"SignatureOfAnotherVersion", "", "1.0.7", false, false},
        BadDownload{"UntrustedKey", "", "", true, false},
        BadDownload{"ClientNotFound", "http404=nologo/pellora.exe", "", false, false},
        BadDownload{"SignatureNotFound", "http404=nologo/pellora.exe.sig", "", false, false},
        BadDownload{"ServerError", "http500=nologo/pellora.exe", "", false, false},
        BadDownload{"TruncatedBody", "http_truncate=nologo/pellora.exe", "", false, false},
        BadDownload{"ConnectionClosed", "http_close=nologo/pellora.exe", "", false, false}),
    [](const ::testing::TestParamInfo<BadDownload>& info) { return info.param.name; });

}  // namespace
}  // namespace pellora::updater
