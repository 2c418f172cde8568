/*
 * Drives UpdateSequence through its steps with fakes that record everything it does. FakeUi
 * records statuses, timers and progress, and runs background work at once or on FinishWork.
 * FakeTransport serves a scripted gateway reply, signature and client, and FixedClock fixes the
 * recorded time. A run begins with OnInitialUpdate, which arms timer 2. Each OnTimer for the armed
 * id does one step and arms the next: request (2), comparison (1), download (3), replacement (4).
 * End() reports how the run ended, None while it is still going. The tests then check the client
 * file, update.ini and that no download file or stage folder is left.
 */
#include "updater/update_sequence.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/profile.h"
#include "signing_fixture.h"
#include "tests/support/local_time.h"
#include "tests/support/owner_window_for_tests.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/temp_folder.h"
#include "updater/update_files.h"

namespace pellora::updater {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::TestKeyPair;
using test::WriteAll;

/// The window side: timers fire when the test says, background work runs at once or when the
/// test says.
class FakeUi : public UpdateUi {
  public:
    void SetStatus(const std::string& text) override { statuses.push_back(text); }
    void ResetProgress(int maximum) override {
        range = maximum;
        position = 0;
    }
    void PostProgress(std::uint64_t received) override { position = received; }
    // Records every arming but keeps only the last id as armed, the one Run() and the tests fire
    // next.
    void ArmTimer(int id, int milliseconds) override {
        timers.emplace_back(id, milliseconds);
        armed = id;
    }
    // Clearing only a matching id lets a test see whether the pending timer was stopped.
    void KillTimer(int id) override {
        if (armed == id) armed = 0;
    }
    // With deferWork set, the work and its completion are held for FinishWork, so a test can close
    // or check Busy while a step is running. Otherwise both run at once, in order.
    void RunInBackground(std::function<void()> work, std::function<void()> done) override {
        if (deferWork) {
            pendingWork = std::move(work);
            pendingDone = std::move(done);
            return;
        }
        work();
        done();
    }
    // Tagged with this object, so a box's owner window can be matched to the FakeUi that asked for
    // it.
    OwnerWindow BoxOwner() override { return OwnerWindowTestAccess::Tagged(this); }
    void StartClient() override { ++clientStarts; }
    void Quit() override { ++quits; }

    /// Finishes deferred background work.
    void FinishWork() {
        if (!pendingWork) return;
        auto work = std::move(pendingWork);
        auto done = std::move(pendingDone);
        // The held functions are set to null explicitly, so nothing stays pending unless done
        // queues new work, and such new work is kept rather than lost.
        pendingWork = nullptr;
        pendingDone = nullptr;
        work();
        done();
    }

    std::vector<std::string> statuses;
    std::vector<std::pair<int, int>> timers;
    int armed = 0;
    int range = -1;
    std::uint64_t position = 0;
    int clientStarts = 0;
    int quits = 0;
    bool deferWork = false;
    std::function<void()> pendingWork;
    std::function<void()> pendingDone;
};

/// The update host as the test sets it up.
class FakeTransport : public UpdateTransport {
  public:
    GatewayAnswer FetchGateway() override {
        ++gatewayRequests;
        return gateway;
    }
    // Counts calls and keeps the bound the sequence passed. On failure, half the content is
    // written first, so the sequence has to clear a partial file itself.
    bool DownloadClient(int fd, std::uint64_t maxBytes, const ProgressSink& progress,
                        const std::atomic<bool>& cancel) override {
        ++downloads;
        calls.push_back("client");
        maxBytesSeen = maxBytes;
        if (!downloadWorks) {
            Write(fd, content.substr(0, content.size() / 2));  // partial file left behind
            return false;
        }
        Write(fd, content);
        if (progress) progress(content.size());
        // Succeeds only when the content fits the bound and no cancel was asked, after the whole
        // content was written and reported.
        return content.size() <= maxBytes && !cancel.load();
    }
    static void Write(int fd, const std::string& bytes) {
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::optional<std::string> FetchSignature(const std::atomic<bool>&) override {
        ++signatureRequests;
        calls.push_back("signature");
        return signature;
    }

    // A 2xx answer with an empty body until a test sets one, with Offer or directly.
    GatewayAnswer gateway{true, 200, ""};
    std::string content;
    bool downloadWorks = true;
    std::optional<std::string> signature;
    int gatewayRequests = 0;
    int downloads = 0;
    int signatureRequests = 0;
    std::vector<std::string> calls;
    std::uint64_t maxBytesSeen = 0;
};

class FixedClock : public Clock {
  public:
    // A fixed local moment, so the UPDATE entry written after an update is known in advance.
    FixedClock() : when_(test::LocalMoment(2024, 5, 1, 9, 30, 0)) {}
    std::chrono::system_clock::time_point Now() const override { return when_; }

  private:
    std::chrono::system_clock::time_point when_;
};

// CRLF lines with installed version 1.0.5. The tests compare the whole file against this text to
// prove nothing was written.
constexpr const char* kIniBefore = "[PROGRAM]\r\nVERSION=1.0.5\r\nUPDATE=2023-01-01 00:00:00\r\n";

class UpdateSequenceTest : public ::testing::Test {
  protected:
    // Each test starts with an old client at mode 0750, the ini above, and a 3010-byte new client
    // (3000 'n' plus "new client").
    UpdateSequenceTest() : verifier_(keys_.publicHex) {
        WriteAll(folder_.File("pellora"), "old client");
        ::chmod(folder_.File("pellora").c_str(), 0750);
        WriteAll(folder_.File("update.ini"), kIniBefore);
        transport_.content = std::string(3000, 'n') + "new client";
    }

    /// Offers version with the right size and a good signature.
    void Offer(const std::string& version) {
        // The announced size is the real length, 3010 for the default content, and the signature
        // covers this version and this content.
        transport_.gateway.body = version + "|" + std::to_string(transport_.content.size());
        transport_.signature = keys_.Sign(version, transport_.content);
    }

    UpdateSequence& Sequence() {
        // Built on first use, so a test can set up the fakes first (deferWork, for example); tests
        // that make their own sequence never build this one.
        if (!sequence_) {
            sequence_.emplace(ui_, transport_, boxes_, verifier_, clock_, folder_.path());
        }
        return *sequence_;
    }

    /// Runs the initial update and every timer until the run ends or no timer is armed.
    UpdateEnd Run() {
        Sequence().OnInitialUpdate();
        // Fires whichever timer is armed, at most ten times, and stops once none is armed or work
        // is held back by deferWork.
        for (int guard = 0; guard < 10 && ui_.armed != 0 && !ui_.pendingDone; ++guard) {
            Sequence().OnTimer(ui_.armed);
        }
        return Sequence().End();
    }

    /// The files of a run that must not change the installation.
    void ExpectInstallationUnchanged() {
        EXPECT_EQ(ReadAll(folder_.File("update.ini")), kIniBefore);
        EXPECT_EQ(ReadAll(folder_.File("pellora")), "old client");
        ExpectNoDownloadLeft();
    }
    void ExpectNoDownloadLeft() {
        EXPECT_FALSE(std::filesystem::exists(folder_.File("pellora.tmp")));
        EXPECT_FALSE(std::filesystem::exists(folder_.File(kStageFolder)));
    }

    TempFolder folder_;
    TestKeyPair keys_;
    UpdateVerifier verifier_;
    FakeUi ui_;
    FakeTransport transport_;
    RecordingMessageBoxService boxes_;
    FixedClock clock_;
    std::optional<UpdateSequence> sequence_;
};

TEST_F(UpdateSequenceTest, CurrentVersionStartsTheClientAndChangesNothing) {
    Offer("1.0.5");
    EXPECT_EQ(Run(), UpdateEnd::Current);
    EXPECT_EQ(ui_.statuses,
              (std::vector<std::string>{kStatusChecking, kStatusRequest, kStatusCurrent}));
    // The offered version equals the installed one, so the run ends after the comparison, with
    // only timers 2 and 1 armed, each at 500 ms.
    EXPECT_EQ(ui_.timers, (std::vector<std::pair<int, int>>{{2, 500}, {1, 500}}));
    // The progress range is set from the announced size, 3010, even though nothing is downloaded.
    EXPECT_EQ(ui_.range, 3010);
    EXPECT_EQ(ui_.clientStarts, 1);
    EXPECT_EQ(ui_.quits, 1);
    EXPECT_EQ(transport_.downloads, 0);
    ExpectInstallationUnchanged();
}

TEST_F(UpdateSequenceTest, NewerVersionIsDownloadedCheckedInstalledAndRecorded) {
    Offer("1.0.6");
    // A full update arms all four timers in turn: the download timer waits 1000 ms and the others
    // 500.
    EXPECT_EQ(Run(), UpdateEnd::Updated);
    EXPECT_EQ(ui_.timers,
              (std::vector<std::pair<int, int>>{{2, 500}, {1, 500}, {3, 1000}, {4, 500}}));
    EXPECT_EQ(ui_.statuses, (std::vector<std::string>{kStatusChecking, kStatusRequest,
                                                      kStatusPreparing, kStatusDone}));
    EXPECT_EQ(ui_.range, 3010);
    EXPECT_EQ(ui_.position, 3010u);
    // The signature first, then the client under the fixed bound, whatever the size says.
    EXPECT_EQ(transport_.calls, (std::vector<std::string>{"signature", "client"}));
    EXPECT_EQ(transport_.maxBytesSeen, kDownloadLimit);
    EXPECT_EQ(ReadAll(folder_.File("pellora")), transport_.content);
    struct stat st {};
    ASSERT_EQ(::stat(folder_.File("pellora").c_str(), &st), 0);
    // The replaced client keeps the 0750 mode of the file it replaced.
    EXPECT_EQ(st.st_mode & 0777, 0750u);
    ExpectNoDownloadLeft();

    const Profile ini(folder_.File("update.ini"));
    EXPECT_EQ(ini.GetString("PROGRAM", "VERSION", ""), "1.0.6");
    // The time is the fixed clock's moment, written in the same "YYYY-MM-DD HH:MM:SS" form as
    // kIniBefore's entry.
    EXPECT_EQ(ini.GetString("PROGRAM", "UPDATE", ""), "2024-05-01 09:30:00");
    const std::string text = ReadAll(folder_.File("update.ini"));
    EXPECT_LT(text.find("VERSION="), text.find("UPDATE="));
    EXPECT_EQ(ui_.clientStarts, 1);
    EXPECT_EQ(ui_.quits, 1);
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(UpdateSequenceTest, NoAnswerStartsTheClientWithoutAMessage) {
    // Seeded once before the loop, so only the first sequence finds it.
    WriteAll(folder_.File("pellora.tmp"), "left by an interrupted run");
    const GatewayAnswer failures[] = {
        {false, 0, ""},             // no response
        {false, 404, "not found"},  // an error page
        {true, 200, "1.0\n6|10"},   // a version with a control byte
    };
    for (const GatewayAnswer& answer : failures) {
        SCOPED_TRACE(answer.body);
        FakeUi ui;
        // The shared transport_ gets each failing answer, and a fresh FakeUi per case keeps the
        // counts apart.
        transport_.gateway = answer;
        UpdateSequence sequence(ui, transport_, boxes_, verifier_, clock_, folder_.path());
        sequence.OnInitialUpdate();
        sequence.OnTimer(2);
        EXPECT_EQ(sequence.End(), UpdateEnd::NoAnswer);
        // The run stops at the request step: the last status is still the request one, and only
        // the request timer was ever armed.
        EXPECT_EQ(ui.statuses.back(), kStatusRequest);
        EXPECT_EQ(ui.timers.size(), 1u);
        EXPECT_EQ(ui.clientStarts, 1);
        EXPECT_EQ(ui.quits, 1);
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
    ExpectInstallationUnchanged();  // the leftover download was deleted at the start
}

TEST_F(UpdateSequenceTest, RefusalShowsTheBoxAndDoesNotStartTheClient) {
    // "|0|5" also refuses, because a leading empty piece is skipped and the version piece is
    // exactly "0".
    for (const char* body : {"0", "0|9", "|0|5"}) {
        SCOPED_TRACE(body);
        FakeUi ui;
        // boxes_ is shared across cases, so it is cleared to count only this case's box.
        boxes_.Clear();
        transport_.gateway.body = body;
        UpdateSequence sequence(ui, transport_, boxes_, verifier_, clock_, folder_.path());
        sequence.OnInitialUpdate();
        sequence.OnTimer(2);
        sequence.OnTimer(1);
        EXPECT_EQ(sequence.End(), UpdateEnd::Refused);
        ASSERT_EQ(boxes_.Boxes().size(), 1u);
        const BoxRequest& box = boxes_.Boxes()[0];
        EXPECT_EQ(box.text, kRefusalText);
        EXPECT_EQ(box.caption, "::::알림창");
        EXPECT_EQ(box.icon, BoxIcon::None);
        EXPECT_EQ(box.buttons, BoxButtons::Ok);
        EXPECT_EQ(box.owner, "view");
        EXPECT_EQ(box.window, OwnerWindowTestAccess::Tagged(&ui));
        EXPECT_EQ(ui.clientStarts, 0);
        EXPECT_EQ(ui.quits, 1);
    }
    ExpectInstallationUnchanged();
}

TEST_F(UpdateSequenceTest, InstalledVersionComesFromUpdateIni) {
    struct Case {
        const char* ini;  // nullptr: no update.ini
        const char* offered;
        UpdateEnd end;  // Current, or None when the download timer is armed
    };
    // Both sides are read as numbers with the dots dropped. "0.1" is 1 and beats an empty record,
    // while "00" is 0 and does not. The lowercase section and key still match, so 1.0.7 beats the
    // offered 1.0.6.
    const Case cases[] = {
        {nullptr, "1.0.0", UpdateEnd::Current},  // missing: 1.0.0
        {nullptr, "1.0.1", UpdateEnd::None},
        {"[PROGRAM]\r\nVERSION=\r\n", "0.1", UpdateEnd::None},  // empty: 0
        {"[PROGRAM]\r\nVERSION=\r\n", "00", UpdateEnd::Current},
        {"[PROGRAM]\r\nVERSION=1.1.0\r\n", "1.0.10", UpdateEnd::None},  // 1010 > 110
        {"[PROGRAM]\r\nVERSION=1.0.0\r\n", "2.0", UpdateEnd::Current},  // 20 < 100
        {"[program]\r\nversion=1.0.7\r\n", "1.0.6", UpdateEnd::Current},
        // Only 9 characters of the record count: 1.0.51234 -> 1051234.
        {"[PROGRAM]\r\nVERSION=1.0.512345\r\n", "1051235", UpdateEnd::None},
        {"[PROGRAM]\r\nVERSION=1.0.512345\r\n", "1051234", UpdateEnd::Current},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ini ? c.ini : "(none)") + " offered " + c.offered);
        std::filesystem::remove(folder_.File("update.ini"));
        if (c.ini) WriteAll(folder_.File("update.ini"), c.ini);
        FakeUi ui;
        transport_.gateway.body = std::string(c.offered) + "|10";
        UpdateSequence sequence(ui, transport_, boxes_, verifier_, clock_, folder_.path());
        sequence.OnInitialUpdate();
        sequence.OnTimer(2);
        sequence.OnTimer(1);
        EXPECT_EQ(sequence.End(), c.end);
        // None means the run is waiting with the download timer armed, after the Preparing status.
        if (c.end == UpdateEnd::None) {
            EXPECT_EQ(ui.armed, kTimerDownload);
            EXPECT_EQ(ui.statuses.back(), kStatusPreparing);
        }
        // A missing update.ini is not created by the request and comparison steps.
        EXPECT_EQ(std::filesystem::exists(folder_.File("update.ini")), c.ini != nullptr);
    }
}

TEST_F(UpdateSequenceTest, EveryBadDownloadIsAFailedDownload) {
    // A second key pair, whose signatures the fixture's verifier must reject.
    const TestKeyPair other;
    struct Case {
        const char* name;
        std::function<void(FakeTransport&)> spoil;
    };
    const Case cases[] = {
        {"transfer fails", [](FakeTransport& t) { t.downloadWorks = false; }},
        {"no signature", [](FakeTransport& t) { t.signature.reset(); }},
        {"empty signature", [](FakeTransport& t) { t.signature = ""; }},
        {"signature of another version",
         [this](FakeTransport& t) { t.signature = keys_.Sign("1.0.7", t.content); }},
        {"signed by another key",
         [&other](FakeTransport& t) { t.signature = other.Sign("1.0.6", t.content); }},
        {"tampered byte", [](FakeTransport& t) { t.content[7] ^= 0x20; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUi ui;
        // Each spoil changes the shared transport, so its content and transfer flag are reset and
        // Offer signs again before each case.
        transport_.content = std::string(3000, 'n') + "new client";
        transport_.downloadWorks = true;
        Offer("1.0.6");
        // Spoils run after Offer, so "tampered byte" changes the content after it was signed.
        c.spoil(transport_);
        UpdateSequence sequence(ui, transport_, boxes_, verifier_, clock_, folder_.path());
        sequence.OnInitialUpdate();
        sequence.OnTimer(2);
        sequence.OnTimer(1);
        sequence.OnTimer(3);
        EXPECT_EQ(sequence.End(), UpdateEnd::DownloadFailed);
        EXPECT_EQ(ui.statuses.back(), kStatusFailed);
        EXPECT_EQ(ui.clientStarts, 1);
        EXPECT_EQ(ui.quits, 1);
        // The half-written file of the failed transfer must be gone as well.
        ExpectInstallationUnchanged();
    }
}

TEST_F(UpdateSequenceTest, AHostWithoutAUsableSignatureCostsNoDownload) {
    // Only a 64-byte signature has the Ed25519 size. None, empty, 63, 65 and 4096 bytes are all
    // turned away before the client is requested.
    const std::optional<std::string> signatures[] = {std::nullopt, "", std::string(63, 's'),
                                                     std::string(65, 's'), std::string(4096, 's')};
    for (const auto& signature : signatures) {
        SCOPED_TRACE(signature ? std::to_string(signature->size()) + " bytes" : "none");
        FakeUi ui;
        Offer("1.0.6");
        transport_.signature = signature;
        transport_.downloads = 0;
        UpdateSequence sequence(ui, transport_, boxes_, verifier_, clock_, folder_.path());
        sequence.OnInitialUpdate();
        for (int id : {2, 1, 3}) sequence.OnTimer(id);
        EXPECT_EQ(sequence.End(), UpdateEnd::DownloadFailed);
        EXPECT_EQ(transport_.downloads, 0);
        ExpectInstallationUnchanged();
    }
}

TEST_F(UpdateSequenceTest, TheAnnouncedSizeSetsTheProgressRangeOnly) {
    // content is 3010 bytes, so the cases announce nothing, 0, 3009, 3011 and 999999999.
    const std::string content = transport_.content;
    const int real = static_cast<int>(content.size());
    struct Case {
        std::string reply;
        int range;
    };
    const Case cases[] = {
        {"1.0.6", 0},
        {"1.0.6|0", 0},
        {"1.0.6|" + std::to_string(real - 1), real - 1},
        {"1.0.6|" + std::to_string(real + 1), real + 1},
        {"1.0.6|999999999", 999999999},
    };
    for (const Case& c : cases) {
        for (bool goodSignature : {true, false}) {
            SCOPED_TRACE(c.reply + (goodSignature ? ", signed" : ", bad signature"));
            // A good-signature case replaces the client and rewrites update.ini, so both are set
            // back before each case.
            WriteAll(folder_.File("pellora"), "old client");
            WriteAll(folder_.File("update.ini"), kIniBefore);
            FakeUi ui;
            transport_.content = content;
            transport_.gateway.body = c.reply;
            transport_.signature = keys_.Sign(goodSignature ? "1.0.6" : "1.0.7", content);
            UpdateSequence sequence(ui, transport_, boxes_, verifier_, clock_, folder_.path());
            sequence.OnInitialUpdate();
            for (int guard = 0; guard < 10 && ui.armed != 0; ++guard) sequence.OnTimer(ui.armed);
            // The range follows the announced size, 0 when none is given. The position always ends
            // at the real 3010 bytes, and the outcome depends on the signature alone.
            EXPECT_EQ(ui.range, c.range);
            EXPECT_EQ(ui.position, content.size());
            if (goodSignature) {
                EXPECT_EQ(sequence.End(), UpdateEnd::Updated);
                EXPECT_EQ(ReadAll(folder_.File("pellora")), content);
                EXPECT_EQ(Profile(folder_.File("update.ini")).GetString("PROGRAM", "VERSION", ""),
                          "1.0.6");
            } else {
                EXPECT_EQ(sequence.End(), UpdateEnd::DownloadFailed);
                ExpectInstallationUnchanged();
            }
            EXPECT_EQ(ui.clientStarts, 1);
        }
    }
}

TEST_F(UpdateSequenceTest, NoTrustedKeyFailsEveryDownload) {
    // A verifier without a usable key rejects every signature, so even a correct offer fails.
    const UpdateVerifier noKey("");
    Offer("1.0.6");
    UpdateSequence sequence(ui_, transport_, boxes_, noKey, clock_, folder_.path());
    sequence.OnInitialUpdate();
    for (int id : {2, 1, 3}) sequence.OnTimer(id);
    EXPECT_EQ(sequence.End(), UpdateEnd::DownloadFailed);
    ExpectInstallationUnchanged();
}

TEST_F(UpdateSequenceTest, FailedReplacementKeepsTheOldClient) {
    std::filesystem::remove(folder_.File("pellora"));
    std::filesystem::create_directory(folder_.File("pellora"));
    WriteAll(folder_.File("pellora/keep"), "old");
    Offer("1.0.6");
    EXPECT_EQ(Run(), UpdateEnd::ReplacementFailed);
    EXPECT_EQ(ui_.statuses.back(), kStatusFailed);
    // The folder's contents and update.ini stay as they were: a failed replacement records no new
    // version, yet the client is still started.
    EXPECT_EQ(ReadAll(folder_.File("pellora/keep")), "old");
    EXPECT_EQ(ReadAll(folder_.File("update.ini")), kIniBefore);
    ExpectNoDownloadLeft();
    EXPECT_EQ(ui_.clientStarts, 1);
}

TEST_F(UpdateSequenceTest, ClosingBetweenStepsEndsAtOnceWithoutTheClient) {
    Offer("1.0.6");
    // steps counts the timers fired before closing: 0 closes with timer 2 armed, and 3 closes
    // after the download with timer 4 armed.
    for (int steps = 0; steps <= 3; ++steps) {
        SCOPED_TRACE(steps);
        FakeUi ui;
        UpdateSequence sequence(ui, transport_, boxes_, verifier_, clock_, folder_.path());
        sequence.OnInitialUpdate();
        for (int i = 0; i < steps; ++i) sequence.OnTimer(ui.armed);
        ASSERT_NE(ui.armed, 0);
        sequence.OnCloseRequest();
        EXPECT_EQ(sequence.End(), UpdateEnd::Closed);
        EXPECT_EQ(ui.armed, 0);  // the pending timer is stopped
        EXPECT_EQ(ui.clientStarts, 0);
        EXPECT_EQ(ui.quits, 1);
        sequence.OnTimer(kTimerReplace);  // a late timer does nothing
        EXPECT_EQ(ui.quits, 1);
        // The test deletes pellora.tmp itself, so the check that follows judges only the client,
        // update.ini and the stage folder.
        std::filesystem::remove(folder_.File("pellora.tmp"));
        ExpectInstallationUnchanged();
    }
}

TEST_F(UpdateSequenceTest, ClosingDuringTheDownloadEndsAfterItWithoutTheClient) {
    Offer("1.0.6");
    ui_.deferWork = true;
    Sequence().OnInitialUpdate();
    Sequence().OnTimer(2);
    // Completes whatever the request step left in the background before the comparison timer
    // fires.
    ui_.FinishWork();
    Sequence().OnTimer(1);
    Sequence().OnTimer(3);
    ASSERT_TRUE(Sequence().Busy());
    Sequence().OnCloseRequest();
    EXPECT_EQ(Sequence().End(), UpdateEnd::None);  // the step runs to its end
    EXPECT_EQ(ui_.quits, 0);
    ui_.FinishWork();
    // Only when the held download finishes does the run end as Closed, with no client start, one
    // quit and no timer armed.
    EXPECT_EQ(Sequence().End(), UpdateEnd::Closed);
    EXPECT_EQ(ui_.clientStarts, 0);
    EXPECT_EQ(ui_.quits, 1);
    EXPECT_EQ(ui_.armed, 0);
    ExpectInstallationUnchanged();
}

TEST_F(UpdateSequenceTest, ClosingDuringTheReplacementStillRecordsTheNewClient) {
    Offer("1.0.6");
    ui_.deferWork = true;
    Sequence().OnInitialUpdate();
    for (int id : {2, 1, 3, 4}) {
        Sequence().OnTimer(id);
        // The close comes while the replacement is held in the background; FinishWork after each
        // timer completes any held step.
        if (id == 4) Sequence().OnCloseRequest();
        ui_.FinishWork();
    }
    EXPECT_EQ(Sequence().End(), UpdateEnd::Closed);
    // Closing does not undo the replacement: the new client and its version are in place, but the
    // client is not started.
    EXPECT_EQ(ReadAll(folder_.File("pellora")), transport_.content);
    EXPECT_EQ(Profile(folder_.File("update.ini")).GetString("PROGRAM", "VERSION", ""), "1.0.6");
    EXPECT_EQ(ui_.clientStarts, 0);
}

TEST_F(UpdateSequenceTest, TimersOtherThanTheArmedOneAreIgnored) {
    Offer("1.0.6");
    Sequence().OnInitialUpdate();
    // Neither the download nor the comparison timer acts while the request timer is the armed one.
    Sequence().OnTimer(kTimerDownload);
    Sequence().OnTimer(kTimerCompare);
    EXPECT_EQ(transport_.gatewayRequests, 0);
    EXPECT_EQ(transport_.downloads, 0);
    Sequence().OnTimer(kTimerRequest);
    EXPECT_EQ(transport_.gatewayRequests, 1);
    // Once the request step has run, the request timer is no longer armed, so firing it again does
    // nothing.
    Sequence().OnTimer(kTimerRequest);
    EXPECT_EQ(transport_.gatewayRequests, 1);
}

}  // namespace
}  // namespace pellora::updater
