// The MMS saved box's pictures without windows: local names, request targets, the download
// order and the download itself against the simulator, the pane sizes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/compose/mms_msg_pane_layout.h"
#include "client/compose/mms_picture_download.h"
#include "client/compose/mms_picture_files.h"
#include "client/compose/saved_msg_reply.h"
#include "platform/cp949.h"
#include "platform/curl_http_client.h"
#include "tests/support/scripted_http_client.h"
#include "tests/support/shared_curl_http_client.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;
using test::SimProcess;
using test::TempFolder;

// The local name is the part after the last / or \, returned in UTF-8 even from a CP949 server
// name. No name comes back for an empty part, ".", "..", or any control character, tab and DEL
// included. "..jpg" is an ordinary name.
TEST(MmsPictureFiles, TheLocalNameIsTheBaseNameAndNeverLeavesTheFolder) {
    const struct {
        std::string server;
        std::optional<std::string> local;
    } cases[] = {
        {"testuser_20240101090000_1.jpg", "testuser_20240101090000_1.jpg"},
        {"x/y/c.jpg", "c.jpg"},
        {"x\\y\\c.jpg", "c.jpg"},
        {"a\\b/c.jpg", "c.jpg"},
        {"../../etc/passwd", "passwd"},
        {cp949::FromUtf8("사진/그림.jpg"), "그림.jpg"},
        {"", std::nullopt},
        {"dir/", std::nullopt},
        {"dir\\", std::nullopt},
        {".", std::nullopt},
        {"..", std::nullopt},
        {"a/..", std::nullopt},
        {"a/.", std::nullopt},
        {"bad\x01name.jpg", std::nullopt},
        {"tab\tname.jpg", std::nullopt},
        {"del\x7f.jpg", std::nullopt},
        {"..jpg", "..jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(MmsPictureLocalName(c.server), c.local);
    }

    // The path is the work folder, then imgtemp, then the local name. An empty work folder becomes
    // ".", and no local name gives an empty path.
    EXPECT_EQ(MmsPicturePath("/work", "x/y/c.jpg"), "/work/imgtemp/c.jpg");
    EXPECT_EQ(MmsPicturePath("", "c.jpg"), "./imgtemp/c.jpg");
    EXPECT_EQ(MmsPicturePath("/work", ".."), "");
}

// Slashes are kept as folders; space, &, ? and backslash are percent-encoded.
TEST(MmsPictureFiles, TheTargetKeepsFoldersAndEncodesTheRest) {
    EXPECT_EQ(MmsPictureTarget("x/y/c.jpg"), "/fileSave/x/y/c.jpg");
    EXPECT_EQ(MmsPictureTarget("a b&c?.jpg"), "/fileSave/a%20b%26c%3F.jpg");
    EXPECT_EQ(MmsPictureTarget("a\\b.jpg"), "/fileSave/a%5Cb.jpg");
}

TEST(MmsPictureDownloads, EveryNamedPictureInListOrderUntilOneCannotStart) {
    TempFolder work("pellora-mms-pictures");
    // Each item names up to three pictures in m_szImg1 to m_szImg3; an empty member is passed
    // over.
    std::vector<CMsgBoxItem> items(3);
    items[0].m_szImg1 = "a.jpg";
    items[0].m_szImg3 = "dir/c.jpg";  // picture 2 absent
    items[1].m_szImg1 = "..";         // no local name: passed over
    items[1].m_szImg2 = "b.jpg";
    items[2].m_szImg1 = "stop.jpg";
    items[2].m_szImg2 = "never.jpg";

    std::vector<std::pair<std::string, std::string>> asked;
    // The callback records each name and path; stop.jpg answers kDownloadNotStarted and every
    // other name answers 0.
    auto download = [&](std::string_view name, const std::string& path) -> long long {
        asked.emplace_back(std::string(name), path);
        return name == "stop.jpg" ? kDownloadNotStarted : 0;
    };
    MmsPictureNames names;
    // The run goes in item order and picture order within an item. "..", having no local name, is
    // passed over without ending it. When stop.jpg cannot start, the result is false and never.jpg
    // is not asked.
    EXPECT_FALSE(DownloadMmsPictures(items, work.path(), names, download));
    const std::string folder = work.path() + "/imgtemp/";
    // dir/c.jpg is stored under its base name in imgtemp.
    EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{
                         {"a.jpg", folder + "a.jpg"},
                         {"dir/c.jpg", folder + "c.jpg"},
                         {"b.jpg", folder + "b.jpg"},
                         {"stop.jpg", folder + "stop.jpg"}}));
    // The folder is made when missing.
    EXPECT_TRUE(fs::is_directory(folder));

    // Downloads that store nothing (0) do not stop the others.
    asked.clear();
    // Without the stopping item all three downloads are asked, and the result is true although
    // each stored nothing.
    items.pop_back();
    EXPECT_TRUE(DownloadMmsPictures(items, work.path(), names, download));
    EXPECT_EQ(asked.size(), 3u);
}

// One MmsPictureNames remembers every path it handed out. A second server name with the same base
// name gets " (n)" before the extension, counting from 2. The same server name gets its first path
// again. Names without an extension, or with only a leading dot, get the suffix at the end. "x
// (2).jpg" meets the taken "x (2).jpg" and becomes "x (2) (2).jpg".
TEST(MmsPictureNames, PicturesSharingABaseNameEachKeepAFileOfTheirOwn) {
    MmsPictureNames names;
    const struct {
        const char* server;
        const char* local;
    } cases[] = {
        {"a/x.jpg", "/w/imgtemp/x.jpg"},
        {"b/x.jpg", "/w/imgtemp/x (2).jpg"},
        {"x.jpg", "/w/imgtemp/x (3).jpg"},
        {"a/x.jpg", "/w/imgtemp/x.jpg"},  // the same picture keeps its file
        {"c\\x.jpg", "/w/imgtemp/x (4).jpg"},
        {"x (2).jpg", "/w/imgtemp/x (2) (2).jpg"},
        {"d/noext", "/w/imgtemp/noext"},
        {"e/noext", "/w/imgtemp/noext (2)"},
        {"f/.hidden", "/w/imgtemp/.hidden"},
        {"g/.hidden", "/w/imgtemp/.hidden (2)"},
        {"..", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(names.PathFor("/w", c.server), c.local);
    }
}

TEST(MmsPictureDownloads, TwoPicturesOfOneBaseNameAreBothStored) {
    TempFolder work("pellora-mms-same-name");
    std::vector<CMsgBoxItem> items(2);
    items[0].m_szImg1 = "a/x.jpg";
    items[1].m_szImg1 = "b/x.jpg";
    items[1].m_szImg2 = "a/x.jpg";
    // Each download writes its own server name into its file, so the reads show which picture
    // landed where.
    auto download = [](std::string_view name, const std::string& path) -> long long {
        test::WriteAll(path, std::string(name));
        return static_cast<long long>(name.size());
    };
    MmsPictureNames names;
    // a/x.jpg is named twice; it keeps one file, and b/x.jpg gets its own.
    ASSERT_TRUE(DownloadMmsPictures(items, work.path(), names, download));
    EXPECT_EQ(test::ReadAll(names.PathFor(work.path(), "a/x.jpg")), "a/x.jpg");
    EXPECT_EQ(test::ReadAll(names.PathFor(work.path(), "b/x.jpg")), "b/x.jpg");
    EXPECT_NE(names.PathFor(work.path(), "a/x.jpg"), names.PathFor(work.path(), "b/x.jpg"));
}

TEST(MmsPictureDownloads, APictureIsStoredWholeAndAFailureLeavesNoFile) {
    // The explicit length keeps the bytes after the embedded NUL in the string.
    const std::string jpeg("\xFF\xD8\xFF\xE0 picture \0 bytes \xFF\xD9", 22);
    TempFolder work("pellora-mms-download");
    TempFolder seedDir("pellora-mms-seed");
    test::WriteAll(seedDir.File("pic.jpg"), jpeg);
    // The seed has the simulator serve the file on disk under the server name x/y/c.jpg.
    const std::string seed =
        seedDir.Write("seed.json", R"({"accounts": [], "files": {"x/y/c.jpg": {"path": ")" +
                                       seedDir.File("pic.jpg") + R"("}}})");
    test::SimOptions options;
    options.seed = seed;
    SimProcess sim(options);
    fs::create_directories(work.File("imgtemp"));
    const std::string path = work.File("imgtemp/c.jpg");

    // A file already at the path is replaced by a successful download.
    test::WriteAll(path, "an older file of the same name");
    // A successful download returns the number of bytes stored.
    EXPECT_EQ(DownloadMmsPicture(test::SharedCurlHttpClient(), sim.host(), sim.webPort(),
                                 "x/y/c.jpg", path),
              static_cast<long long>(jpeg.size()));
    EXPECT_EQ(test::ReadAll(path), jpeg);
    const Json::Value request = sim.logEntries("http", "request").back();
    EXPECT_EQ(request["target"].asString(), "/fileSave/x/y/c.jpg");
    // The picture downloads name themselves "Web".
    std::vector<std::string> agents;
    // Headers are logged as name and value pairs; exactly one User-Agent must be present.
    for (const Json::Value& header : request["headers"]) {
        if (header[0].asString() == "User-Agent") agents.push_back(header[1].asString());
    }
    EXPECT_EQ(agents, std::vector<std::string>{"Web"});

    // Not on the server: the error page is not stored and the older file stays as it was.
    EXPECT_EQ(DownloadMmsPicture(test::SharedCurlHttpClient(), sim.host(), sim.webPort(),
                                 "missing.jpg", work.File("imgtemp/missing.jpg")),
              0);
    // A picture not on the server returns 0 and creates no file.
    EXPECT_FALSE(fs::exists(work.File("imgtemp/missing.jpg")));
    // A cut transfer stores nothing either.
    sim.control("fault?set=http_truncate=*");
    // A cut transfer also returns 0, and the file from the earlier download keeps its bytes.
    EXPECT_EQ(DownloadMmsPicture(test::SharedCurlHttpClient(), sim.host(), sim.webPort(),
                                 "x/y/c.jpg", path),
              0);
    EXPECT_EQ(test::ReadAll(path), jpeg);
    // The faults are cleared so the next call is served normally.
    sim.control("fault?clear=all");

    // A folder that cannot take the file: nothing is written, and it counts as done.
    EXPECT_EQ(DownloadMmsPicture(test::SharedCurlHttpClient(), sim.host(), sim.webPort(),
                                 "x/y/c.jpg", work.File("nofolder/c.jpg")),
              0);
    // No answer at all: the download cannot be started.
    sim.control("fault?set=refuse=web");
    // Retries for up to five seconds until a call reports kDownloadNotStarted.
    long long refused = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (refused != kDownloadNotStarted && std::chrono::steady_clock::now() < until) {
        refused = DownloadMmsPicture(test::SharedCurlHttpClient(), sim.host(), sim.webPort(),
                                     "x/y/c.jpg", path);
    }
    EXPECT_EQ(refused, kDownloadNotStarted);
    EXPECT_EQ(test::ReadAll(path), jpeg);

    // Only c.jpg remains in imgtemp: none of the failed or cut downloads left a file behind.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(work.File("imgtemp"))) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"c.jpg"});
}

TEST(MmsPictureDownloads, AFilePlantedAtTheNamesReceivesNothing) {
    // Whatever stands at the download's names is replaced, never written through: a link to a
    // file elsewhere, or a second name of it, leaves that file as it was.
    enum class Plant { LinkAtPart, HardLinkAtPart, LinkAtPicture, FileAtPart };
    for (const Plant plant :
         {Plant::LinkAtPart, Plant::HardLinkAtPart, Plant::LinkAtPicture, Plant::FileAtPart}) {
        SCOPED_TRACE(static_cast<int>(plant));
        TempFolder work("pellora-mms-plant");
        fs::create_directories(work.File("imgtemp"));
        const std::string outside = work.File("outside.txt");
        test::WriteAll(outside, "not a picture");
        const std::string path = work.File("imgtemp/c.jpg");
        // The test plants things at this .download name beside the picture; after the download
        // nothing may stand there.
        const std::string part = path + ".download";
        switch (plant) {
            case Plant::LinkAtPart:
                fs::create_symlink(outside, part);
                break;
            case Plant::HardLinkAtPart:
                fs::create_hard_link(outside, part);
                break;
            case Plant::LinkAtPicture:
                fs::create_symlink(outside, path);
                break;
            case Plant::FileAtPart:
                test::WriteAll(part, "left behind");
                break;
        }
        test::ScriptedHttpClient http;
        http.AnswerDownload("/fileSave/x/y/c.jpg", "picture bytes");
        // 13 is the length of "picture bytes".
        EXPECT_EQ(DownloadMmsPicture(http, "127.0.0.1", 80, "x/y/c.jpg", path), 13);
        // The outside file is unchanged in every case, including through the hard link that shares
        // its contents.
        EXPECT_EQ(test::ReadAll(outside), "not a picture");
        // A link at the picture's path is replaced by a regular file, not followed.
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(test::ReadAll(path), "picture bytes");
        // symlink_status also sees a link whose target is gone.
        EXPECT_FALSE(fs::exists(fs::symlink_status(part)));
    }
}

TEST(MmsPictureDownloads, AnImgtempThatIsALinkLeadsNoPictureOutside) {
    TempFolder work("pellora-mms-linked");
    fs::create_directories(work.File("documents"));
    const std::string kept = work.Write("documents/c.jpg", "the user's own picture");
    // imgtemp is a link into a folder of the user's own files.
    fs::create_directory_symlink(work.File("documents"), work.File("imgtemp"));
    std::vector<CMsgBoxItem> items(1);
    items[0].m_szImg1 = "x/y/c.jpg";
    items[0].m_szImg2 = "x/y/d.jpg";
    test::ScriptedHttpClient http;
    http.AnswerDownload("/fileSave/x/y/c.jpg", "picture bytes");
    http.AnswerDownload("/fileSave/x/y/d.jpg", "picture bytes");
    MmsPictureNames names;
    // The run still reports true, though neither picture was written into the linked folder.
    EXPECT_TRUE(DownloadMmsPictures(
        items, work.path(), names, [&](std::string_view name, const std::string& path) {
            return DownloadMmsPicture(http, "127.0.0.1", 80, name, path);
        }));
    EXPECT_TRUE(fs::is_symlink(work.File("imgtemp")));
    EXPECT_EQ(test::ReadAll(kept), "the user's own picture");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(work.File("documents"))) {
        left.push_back(entry.path().filename().string());
    }
    // d.jpg was not created there, and the user's c.jpg keeps its contents.
    EXPECT_EQ(left, std::vector<std::string>{"c.jpg"});
}

TEST(MmsSavedReply, ThePictureMembersAreReadAndCutToTheirWidth) {
    const std::string longName(300, 'n');
    const std::string reply = R"({"kim":[{"idx":"7","title":"t","msg":"m","img1":"a.jpg",)"
                              R"("img2":")" +
                              longName + R"(","img3":null}]})";
    // The reply lists items under the user name. The width table decides which members are read
    // and how long each may be.
    const SavedListParse mms = ParseSavedMessages(reply, "kim", kMmsSavedWidths);
    ASSERT_TRUE(mms.ok);
    ASSERT_EQ(mms.items.size(), 1u);
    EXPECT_EQ(mms.items[0].m_szImg1, "a.jpg");
    // The 300-byte name is cut to 255, and a null member reads as empty.
    EXPECT_EQ(mms.items[0].m_szImg2, std::string(255, 'n'));
    EXPECT_EQ(mms.items[0].m_szImg3, "");
    const SavedListParse lms = ParseSavedMessages(reply, "kim", kLmsSavedWidths);
    ASSERT_TRUE(lms.ok);
    // With the LMS widths no picture member is read at all.
    EXPECT_EQ(lms.items[0].m_szImg1, "");  // the LMS box reads no pictures
}

// Showing text, the edit is 476 pixels plus 16 for each line past the first, with 0 lines counted
// as 1; 250 lines give 476 + 249 * 16 = 4460, and the total equals the edit. Empty, the edit is
// 560 and the total 444 + 560 = 1004.
TEST(MmsMsgPane, TheEditAndTheScrollTotalFollowTheShownText) {
    const struct {
        bool empty;
        int lines;
        int edit;
        int total;
    } cases[] = {{true, 1, 560, 1004},
                 {false, 1, 476, 476},
                 {false, 3, 508, 508},
                 {false, 0, 476, 476},
                 {false, 250, 4460, 4460}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "empty " << c.empty << ", lines " << c.lines);
        const MmsMsgPaneHeights h = MmsMsgPaneHeightsFor(c.empty, c.lines);
        EXPECT_EQ(h.edit, c.edit) << c.lines;
        EXPECT_EQ(h.total, c.total) << c.lines;
    }
}

}  // namespace
}  // namespace pellora
