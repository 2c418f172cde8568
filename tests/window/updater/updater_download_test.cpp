// The built updater's download against the simulator: the signature decides, the announced
// size only sets the progress range, and the download is streamed under a fixed bound.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "updater/update_files.h"
#include "updater/update_sequence.h"
#include "updater_process_fixture.h"

namespace pellora::updater {
namespace {

namespace fs = std::filesystem;

/// What the gateway says about the size of a release.
enum class Announced { None, Zero, Smaller, Larger };

struct SizeCase {
    const char* name;
    Announced size;
    bool goodSignature;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class AnnouncedSizeTest : public UpdaterProcessTest,
                          public ::testing::WithParamInterface<SizeCase> {};

TEST_P(AnnouncedSizeTest, TheSignatureDecidesNotTheSize) {
    const SizeCase& c = GetParam();
    Install();
    Offer("1.0.6");
    if (!c.goodSignature) Tamper();
    const long real = static_cast<long>(releaseBytes_.size());
    switch (c.size) {
        case Announced::None:
            Fault("update_reply=1.0.6");
            break;
        case Announced::Zero:
            sim_->control("update?size=0");
            break;
        case Announced::Smaller:
            sim_->control("update?size=" + std::to_string(real - 1));
            break;
        case Announced::Larger:
            sim_->control("update?size=" + std::to_string(real + 1));
            break;
    }
    RunUpdater();
    if (c.goodSignature) {
        ExpectUpdated("1.0.6");
        EXPECT_EQ(TraceEvents("verify"), (std::vector<std::string>{"ok"}));
    } else {
        EXPECT_EQ(End(), "download-failed");
        EXPECT_EQ(TraceEvents("verify"), (std::vector<std::string>{"bad-signature"}));
        ExpectClientStarted("installed");
        ExpectInstallationUnchanged();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, AnnouncedSizeTest,
    ::testing::Values(SizeCase{"NoSizeSigned", Announced::None, true},
                      SizeCase{"NoSizeBadSignature", Announced::None, false},
                      SizeCase{"SizeZeroSigned", Announced::Zero, true},
                      SizeCase{"SizeZeroBadSignature", Announced::Zero, false},
                      SizeCase{"SmallerThanTheFileSigned", Announced::Smaller, true},
                      SizeCase{"SmallerThanTheFileBadSignature", Announced::Smaller, false},
                      SizeCase{"LargerThanTheFileSigned", Announced::Larger, true},
                      SizeCase{"LargerThanTheFileBadSignature", Announced::Larger, false}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(UpdaterProcessTest, AHostWithoutAUsableSignatureCostsNoDownload) {
    struct Case {
        const char* name;
        std::string signature;  // served as the signature file; empty: none (404)
    };
    const Case cases[] = {
        {"none", ""},
        {"65 bytes", std::string(65, 's')},
        {"past the 4 KiB bound", std::string(64 * 1024, 's')},
    };
    Install();
    Offer("1.0.6");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sig = root_.File("release/other.sig");
        if (c.signature.empty()) {
            fs::remove(sig);
        } else {
            test::WriteAll(sig, c.signature);
        }
        sim_->control("update?sig_path=" + UrlEncode(sig));
        sim_->control("log_clear");
        fs::remove(root_.File("trace.jsonl"));
        fs::remove(install_ + "/client-starts.txt");
        RunUpdater();
        EXPECT_EQ(End(), "download-failed");
        ExpectClientStarted("installed");
        ExpectInstallationUnchanged();
        EXPECT_EQ(UpdateRequests(), (std::vector<std::string>{"DezedorOzozAduzizuzerod.asp",
                                                              "nologo/pellora.exe.sig"}));
    }
}

/// A host whose download never ends within the bound.
struct Flood {
    const char* name;
    const char* fault;
    bool cutAtTheBound;  // the body streams up to the bound (else it is refused at its head)
};

void PrintTo(const Flood& f, std::ostream* os) { *os << f.name; }

class BoundedDownloadTest : public UpdaterProcessTest,
                            public ::testing::WithParamInterface<Flood> {};

TEST_P(BoundedDownloadTest, IsCutAtTheBoundAndLeavesNothing) {
    const Flood& flood = GetParam();
    Install();
    Offer("1.0.6");
    Fault(flood.fault);
    RunUpdater();
    EXPECT_EQ(End(), "download-failed");
    ExpectClientStarted("installed");
    ExpectInstallationUnchanged();
    const std::string cut =
        "/nologo/pellora.exe: larger than " + std::to_string(kDownloadLimit) + " bytes";
    EXPECT_EQ(TraceEvents("download"), (std::vector<std::string>{cut}));

    // What the host managed to send before the updater hung up.
    std::vector<Json::Value> ends;
    ASSERT_TRUE(test::PollUntil("the host's stream ended", [&] {
        ends = sim_->logEntries("update", "endless");
        return !ends.empty();
    }));
    ASSERT_EQ(ends.size(), 1u);
    const double sent = ends[0]["bytes_sent"].asDouble();
    if (flood.cutAtTheBound) {
        EXPECT_GE(sent, static_cast<double>(kDownloadLimit));
    } else {
        EXPECT_LT(sent, static_cast<double>(kDownloadLimit));
    }
}

// Streamed to the file piece by piece: taking a flood up to the bound costs the updater no more
// memory than refusing one at its head, where holding the download would cost the whole bound.
// Both runs are the same program in the same build, so what the build or the machine adds to a
// resident size (a sanitizer's shadow and quarantine, the toolkit) is in both figures alike.
TEST_F(UpdaterProcessTest, AFloodTakenToTheBoundCostsNoMoreMemoryThanOneRefusedAtItsHead) {
    Install();
    Offer("1.0.6");
    const auto peakKbWith = [&](const std::string& fault) {
        Fault(fault);
        const test::UpdaterExit exit = RunUpdater();
        EXPECT_EQ(End(), "download-failed") << fault;
        EXPECT_EQ(sim_->control("fault?clear=http_endless").substr(0, 2), "ok");
        fs::remove(root_.File("trace.jsonl"));
        fs::remove(install_ + "/client-starts.txt");
        return exit.peakKb;
    };
    const long refusedKb = peakKbWith("http_endless=nologo/pellora.exe:2147483648");
    const long streamedKb = peakKbWith("http_endless=nologo/pellora.exe");
    ASSERT_GT(refusedKb, 0);
    ASSERT_GT(streamedKb, 0);
    const long boundKb = static_cast<long>(kDownloadLimit / 1024);
    std::printf(
        "peak resident size: %ld KiB refusing a flood at its head, %ld KiB taking one to "
        "the %ld KiB bound\n",
        refusedKb, streamedKb, boundKb);
    EXPECT_LT(streamedKb - refusedKb, boundKb / 2)
        << "refused at its head: " << refusedKb << " KiB at the peak; taken to the " << boundKb
        << " KiB bound: " << streamedKb << " KiB";
}

INSTANTIATE_TEST_SUITE_P(
    Floods, BoundedDownloadTest,
    ::testing::Values(Flood{"StreamsWithoutEnd", "http_endless=nologo/pellora.exe", true},
                      Flood{"Announces2GiB", "http_endless=nologo/pellora.exe:2147483648", false}),
    [](const ::testing::TestParamInfo<Flood>& info) { return info.param.name; });

}  // namespace
}  // namespace pellora::updater
