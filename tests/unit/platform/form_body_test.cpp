/*
 * Tests CHttpFormPost, which builds multipart form bodies. AddField and AddFile queue parts in
 * call order, and BuildBody writes them between fixed boundary lines ending with the closing line.
 * Names, values and file names are checked when a part is added. A file's size is recorded when it
 * is added, and its bytes are read again and checked at build time. Parts stays whole under
 * concurrent adds, and Connect, Send and Close keep a connection state whose order the last test
 * checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/http_form_post.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using test::TempFolder;

TEST(FormBody, TwoTextPartsInOrderThenTheEndLine) {
    CHttpFormPost post;
    ASSERT_EQ(post.AddField("m_id", "user1"), 0);
    // The LF, the doubled backslashes and the CP949 bytes of the value pass through untouched;
    // only the framing lines end in CRLF.
    ASSERT_EQ(post.AddField("data", "hello\nwo\\\\rld \xC7\xD1"), 0);
    std::string body;
    ASSERT_EQ(post.BuildBody(body), 0);
    const std::string expected =
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"m_id\"\r\n"
        "\r\n"
        "user1\r\n"
        "----XJ-MPFD-BOUNDARY\r\n"
        "Content-Disposition: form-data; name=\"data\"\r\n"
        "\r\n"
        "hello\nwo\\\\rld \xC7\xD1\r\n"
        "----XJ-MPFD-BOUNDARY--\r\n";
    EXPECT_EQ(body, expected);
    // The total is 187: 76 bytes for the m_id part, 87 for the data part (its value plus CRLF is
    // 18), and 24 for the closing line.
    EXPECT_EQ(body.size(), 187u);
}

TEST(FormBody, FilePartCarriesTheBytesUnchangedAndTheGivenName) {
    TempFolder folder;
    // The bytes include a NUL, a CRLF and a leading "--", so the part must copy them raw; the
    // length is passed explicitly because of the NUL.
    const std::string bytes("\xFF\xD8\xFF\xE0\0\r\n--\x01jpeg", 13);
    const std::string path = folder.Write("local picture.jpg", bytes);
    CHttpFormPost post;
    ASSERT_EQ(post.AddField("m_id", "user1"), 0);
    ASSERT_EQ(post.AddFile("img1", "user1_20240102030405_1.jpg", path), 0);
    ASSERT_EQ(post.AddField("imgcount", ""), 0);
    std::string body;
    ASSERT_EQ(post.BuildBody(body), 0);
    const std::string expected = std::string(
                                     "----XJ-MPFD-BOUNDARY\r\n"
                                     "Content-Disposition: form-data; name=\"m_id\"\r\n"
                                     "\r\n"
                                     "user1\r\n"
                                     "----XJ-MPFD-BOUNDARY\r\n"
                                     "Content-Disposition: form-data; name=\"img1\"; "
                                     "filename=\"user1_20240102030405_1.jpg\"\r\n"
                                     "Content-Type: application/octet-stream\r\n"
                                     "\r\n") +
                                 std::string("\xFF\xD8\xFF\xE0\0\r\n--\x01jpeg", 13) +
                                 "\r\n"
                                 "----XJ-MPFD-BOUNDARY\r\n"
                                 "Content-Disposition: form-data; name=\"imgcount\"\r\n"
                                 "\r\n"
                                 "\r\n"
                                 "----XJ-MPFD-BOUNDARY--\r\n";
    EXPECT_EQ(body, expected);
    // Only the given file name appears in the body; the local folder path must not.
    EXPECT_EQ(body.find(folder.path()), std::string::npos);

    const std::vector<FormPart> parts = post.Parts();
    ASSERT_EQ(parts.size(), 3u);
    // The file part reports kind 1 with its field name, its local path and the size recorded when
    // it was added.
    EXPECT_EQ(parts[1].kind, 1);
    EXPECT_EQ(parts[1].fileField, "img1");
    EXPECT_EQ(parts[1].filePath, path);
    EXPECT_EQ(parts[1].fileSize, 13u);
}

TEST(FormBody, NoPartsIsTheEndLineAlone) {
    CHttpFormPost post;
    // BuildBody replaces whatever body held, so the stale text must be gone.
    std::string body = "stale";
    ASSERT_EQ(post.BuildBody(body), 0);
    EXPECT_EQ(body, "----XJ-MPFD-BOUNDARY--\r\n");
}

TEST(FormFields, RefusesMissingOrUnsafeTextsAndAddsNothing) {
    struct Case {
        std::string name;
        std::string value;
        int result;
    };
    // Refused with 87: an empty name, a CR, LF, quote or NUL in a name, and any value that holds a
    // full boundary line, even one without a trailing CRLF. Accepted: an empty value, a boundary
    // with only two leading dashes, and one cut a letter short.
    const Case cases[] = {
        {"", "v", 87},
        {"na\rme", "v", 87},
        {"na\nme", "v", 87},
        {"na\"me", "v", 87},
        {std::string("na\0me", 5), "v", 87},
        {"data", "a\r\n----XJ-MPFD-BOUNDARY--\r\nrest", 87},
        {"data", "----XJ-MPFD-BOUNDARY\r\nContent-Disposition: form-data; name=\"x\"", 87},
        {"data", "a\r\n----XJ-MPFD-BOUNDARY", 87},
        {"data", "", 0},
        {"data", "a\r\n--XJ-MPFD-BOUNDARY and \"quotes\" and \r\n", 0},
        {"data", "----XJ-MPFD-BOUNDAR", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHttpFormPost post;
        EXPECT_EQ(post.AddField(c.name, c.value), c.result) << c.name << " / " << c.value;
        // A refused add leaves no part behind: one part after success, none after refusal.
        EXPECT_EQ(post.Parts().size(), c.result == 0 ? 1u : 0u);
    }
}

TEST(FormFiles, RefusesBadArgumentsMissingAndEmptyFiles) {
    TempFolder folder;
    const std::string good = folder.Write("a.jpg", "abc");
    const std::string empty = folder.Write("empty.jpg", "");
    struct Case {
        std::string name;
        std::string fileName;
        std::string path;
        int result;
    };
    // A quote or CR/LF in the given file name would break the part's header lines and is refused.
    // A missing file or folder gives kFileNotFound, a zero-byte file kEmptyFile, and a folder path
    // kAccessDenied.
    const Case cases[] = {
        {"", "a.jpg", good, 87},
        {"img1", "", good, 87},
        {"img1", "a.jpg", "", 87},
        {"img\"1", "a.jpg", good, 87},
        {"img1", "a\".jpg", good, 87},
        {"img1", "a\r\nX-Evil: 1\r\n.jpg", good, 87},
        {"img1", "a.jpg", folder.File("missing.jpg"), post_error::kFileNotFound},
        {"img1", "a.jpg", folder.File("no/such/dir.jpg"), post_error::kFileNotFound},
        {"img1", "a.jpg", empty, post_error::kEmptyFile},
        {"img1", "a.jpg", folder.path(), post_error::kAccessDenied},
        {"img1", "a.jpg", good, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHttpFormPost post;
        EXPECT_EQ(post.AddFile(c.name, c.fileName, c.path), c.result)
            << c.name << " / " << c.fileName << " / " << c.path;
        EXPECT_EQ(post.Parts().size(), c.result == 0 ? 1u : 0u);
    }
}

TEST(FormFiles, FileThatChangedSinceAddFileFailsTheBuild) {
    TempFolder folder;
    const std::string path = folder.Write("a.jpg", "12345");
    // In each round the file is reset to five bytes before AddFile and then rewritten longer,
    // shorter or empty. BuildBody must see that the size differs from the five it recorded, fail
    // with kInternalError, leave body empty and keep the part.
    for (const std::string& now : {std::string("123456"), std::string("1234"), std::string()}) {
        SCOPED_TRACE("now '" + now + "'");
        folder.Write("a.jpg", "12345");
        CHttpFormPost post;
        ASSERT_EQ(post.AddFile("img1", "a.jpg", path), 0);
        folder.Write("a.jpg", now);
        std::string body;
        EXPECT_EQ(post.BuildBody(body), post_error::kInternalError) << now.size();
        EXPECT_TRUE(body.empty());
        EXPECT_EQ(post.Parts().size(), 1u);
    }
    CHttpFormPost post;
    folder.Write("a.jpg", "12345");
    ASSERT_EQ(post.AddFile("img1", "a.jpg", path), 0);
    // A file deleted after AddFile fails the build with kFileNotFound instead.
    std::filesystem::remove(path);
    std::string body;
    EXPECT_EQ(post.BuildBody(body), post_error::kFileNotFound);
}

TEST(FormFiles, FileHoldingADelimiterLineIsRefused) {
    TempFolder folder;
    // Delimiter lines inside a file's bytes are caught only at build time: AddFile accepts the
    // file and BuildBody refuses it.
    for (const std::string& bytes : {std::string("xx\r\n----XJ-MPFD-BOUNDARY--\r\n"),
                                     std::string("----XJ-MPFD-BOUNDARY\r\n")}) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const std::string path = folder.Write("evil.jpg", bytes);
        CHttpFormPost post;
        ASSERT_EQ(post.AddFile("img1", "evil.jpg", path), 0);
        std::string body;
        EXPECT_EQ(post.BuildBody(body), post_error::kInvalidParameter);
    }
}

TEST(FormParts, ConcurrentAddsKeepEveryPartIntact) {
    CHttpFormPost post;
    constexpr int kThreads = 8;
    constexpr int kEach = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&post, t] {
            for (int i = 0; i < kEach; ++i) {
                const std::string tag = std::to_string(t) + "-" + std::to_string(i);
                EXPECT_EQ(post.AddField("f" + tag, "value " + tag), 0);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    const std::vector<FormPart> parts = post.Parts();
    ASSERT_EQ(parts.size(), static_cast<std::size_t>(kThreads * kEach));
    // next[t] is the index expected next from thread t. Parts from different threads may
    // interleave, but each thread's parts must come in its own order with none missing.
    std::vector<int> next(kThreads, 0);
    for (const FormPart& part : parts) {
        SCOPED_TRACE(part.name);
        // Names look like f<t>-<i>, so dropping the f and splitting at the dash gives the thread
        // and the add; f3-17 gives thread 3, add 17.
        const std::string tag = part.name.substr(1);
        ASSERT_EQ(part.value, "value " + tag);
        const int t = std::stoi(tag.substr(0, tag.find('-')));
        const int i = std::stoi(tag.substr(tag.find('-') + 1));
        EXPECT_EQ(i, next[t]++) << "parts of one thread stay in their order";
    }
    // ClearFields drops every part.
    post.ClearFields();
    EXPECT_TRUE(post.Parts().empty());
}

// Send before a successful Connect gives kNotConnected. Connect refuses an empty host, a host with
// path characters and port 0. A second Connect while connected gives kAlreadyExists, Send with an
// empty target is refused, and after Close, Send fails again and Connect succeeds anew.
TEST(FormConnection, StateErrors) {
    CHttpFormPost post;
    EXPECT_EQ(post.Send("/setsmsmsg.jsp"), post_error::kNotConnected);
    EXPECT_EQ(post.Connect("SMS", "", 80), post_error::kInvalidParameter);
    EXPECT_EQ(post.Connect("SMS", "evil.example/x?", 80), post_error::kInvalidParameter);
    EXPECT_EQ(post.Connect("SMS", "127.0.0.1", 0), post_error::kInvalidParameter);
    EXPECT_EQ(post.Send("/setsmsmsg.jsp"), post_error::kNotConnected);
    EXPECT_EQ(post.Connect("SMS", "127.0.0.1", 80), 0);
    EXPECT_EQ(post.Connect("SMS", "127.0.0.1", 80), post_error::kAlreadyExists);
    EXPECT_EQ(post.Send(""), post_error::kInvalidParameter);
    post.Close();
    EXPECT_EQ(post.Send("/setsmsmsg.jsp"), post_error::kNotConnected);
    EXPECT_EQ(post.Connect("SMS", "127.0.0.1", 80), 0);
}

}  // namespace
}  // namespace pellora
