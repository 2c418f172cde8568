// The built updater run as its own process while someone else on the machine acts in the middle
// of its run: a file swapped in after the download was checked, or planted where the download
// is about to be made, is never installed, started or written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "updater/update_sequence.h"
#include "updater_process_fixture.h"

namespace pellora::updater {
namespace {

namespace fs = std::filesystem;
using test::ReadAll;
using test::WriteAll;

/// What is done to the checked download before it replaces the client.
enum class Swap {
    FileInItsFolder,  ///< another file renamed over the download's name
    WholeFolder,      ///< the private folder moved away, another one with a file at its name
};

struct SwapCase {
    const char* name;
    Swap swap;
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwappedAfterCheckTest : public UpdaterProcessTest,
                              public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwappedAfterCheckTest, TheSwappedFileIsNeverInstalledOrStarted) {
    Install();
    Offer("1.0.6");
    std::future<test::UpdaterExit> run = StartUpdater(PauseAt("checked"));
    const std::string checked = Paused("checked");
    const fs::path folder = fs::path(checked).parent_path();
    const std::string swapped = StubWithMarker("swapped");
    switch (GetParam().swap) {
        case Swap::FileInItsFolder:
            WriteAll((folder / "swap.part").string(), swapped);
            fs::rename(folder / "swap.part", checked);
            break;
        case Swap::WholeFolder:
            fs::rename(folder, root_.File("moved-away"));
            fs::create_directory(folder);
            WriteAll(checked, swapped);
            break;
    }
    Resume("checked");
    ExpectEndedByItself(run.get());

    for (const ClientStart& start : ClientStarts()) EXPECT_NE(start.marker, "swapped");
    EXPECT_NE(ReadAll(install_ + "/pellora"), swapped);
    if (GetParam().swap == Swap::FileInItsFolder) {
        // The name no longer holds what was checked: nothing is installed or recorded.
        EXPECT_EQ(End(), "replacement-failed");
        ExpectClientStarted("installed");
        ExpectInstallationUnchanged();
        EXPECT_EQ(TraceEvents("status").back(), kStatusFailed);
    } else {
        // The file checked is still the one held open: it, and only it, is installed.
        ExpectUpdated("1.0.6");
    }
}

INSTANTIATE_TEST_SUITE_P(Swaps, SwappedAfterCheckTest,
                         ::testing::Values(SwapCase{"FileInItsFolder", Swap::FileInItsFolder},
                                           SwapCase{"WholeFolder", Swap::WholeFolder}),
                         [](const ::testing::TestParamInfo<SwapCase>& info) {
                             return info.param.name;
                         });

/// What is planted at the download's name before the updater creates it.
enum class Plant { LinkToAFileElsewhere, SecondNameOfAFileElsewhere, FileOfItsOwn };

class PlantedAtTheDownloadTest : public UpdaterProcessTest,
                                 public ::testing::WithParamInterface<Plant> {};

TEST_P(PlantedAtTheDownloadTest, ReceivesNothingAndTheFileElsewhereIsUnchanged) {
    Install();
    Offer("1.0.6");
    const std::string elsewhere = root_.File("elsewhere.txt");
    WriteAll(elsewhere, "a file outside the installation");
    std::future<test::UpdaterExit> run = StartUpdater(PauseAt("folder-made"));
    const std::string name = Paused("folder-made") + "/pellora.tmp";
    switch (GetParam()) {
        case Plant::LinkToAFileElsewhere:
            fs::create_symlink(elsewhere, name);
            break;
        case Plant::SecondNameOfAFileElsewhere:
            fs::create_hard_link(elsewhere, name);
            break;
        case Plant::FileOfItsOwn:
            WriteAll(name, "planted");
            break;
    }
    Resume("folder-made");
    ExpectEndedByItself(run.get());

    EXPECT_EQ(ReadAll(elsewhere), "a file outside the installation");
    EXPECT_EQ(End(), "download-failed");
    ExpectClientStarted("installed");
    ExpectInstallationUnchanged();
    // The client was never fetched into the planted file.
    EXPECT_EQ(UpdateRequests(),
              (std::vector<std::string>{"DezedorOzozAduzizuzerod.asp", "nologo/pellora.exe.sig"}));
}

const char* PlantText(Plant plant) {
    static const char* const kNames[] = {"LinkToAFileElsewhere", "SecondNameOfAFileElsewhere",
                                         "FileOfItsOwn"};
    return kNames[static_cast<int>(plant)];
}

void PrintTo(Plant plant, std::ostream* os) { *os << PlantText(plant); }

std::string PlantName(const ::testing::TestParamInfo<Plant>& info) { return PlantText(info.param); }

INSTANTIATE_TEST_SUITE_P(Plants, PlantedAtTheDownloadTest,
                         ::testing::Values(Plant::LinkToAFileElsewhere,
                                           Plant::SecondNameOfAFileElsewhere, Plant::FileOfItsOwn),
                         PlantName);

}  // namespace
}  // namespace pellora::updater
