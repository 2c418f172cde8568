/*
 * Tests UpdateVerifier, which accepts a file only when a signature made with the matching key
 * covers both the announced version and the file's bytes. Each test builds a verifier from a hex
 * public key and signs with keys_.Sign(version, content). test::VerifyFile checks a file by its
 * path, while the first test hands Verify an already open descriptor. The expected VerifyResult
 * separates a good file (Ok), altered data (BadSignature), a signature of the wrong length
 * (BadSignatureShape), an empty or unreadable file, and a missing or malformed key (NoKey).
 */
#include "updater/update_verifier.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "signing_fixture.h"
#include "tests/support/temp_folder.h"

namespace pellora::updater {
namespace {

using test::TempFolder;
using test::TestKeyPair;
using test::WriteAll;

// Before each test, the fixture gives it a fresh temporary folder and key pair, and writes
// content_ to pellora.tmp.
class UpdateVerifierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The literal is split so that "\x7f" is not read together with the E as one longer hex
        // escape, and the explicit length keeps exactly four bytes. The trailing NUL is added as
        // its own string because a literal would end at it. In all, 4 + 70000 + 1 = 70005 bytes.
        content_ = std::string(
                       "\x7f"
                       "ELF",
                       4) +
                   std::string(70000, 'x') + std::string(1, '\0');
        path_ = folder_.File("pellora.tmp");
        WriteAll(path_, content_);
    }

    TempFolder folder_;
    TestKeyPair keys_;
    std::string content_;
    std::string path_;
};

// The verdict must follow the bytes behind the descriptor, not whatever file the path names when
// the check runs.
TEST_F(UpdateVerifierTest, TheOpenFileIsCheckedWhateverItsNameHoldsSince) {
    const UpdateVerifier verifier(keys_.publicHex);
    const std::string signature = keys_.Sign("1.0.6", content_);
    std::string tampered = content_;
    // Flipping the low bit of byte 100 makes a file of the same length whose signature no longer
    // matches.
    tampered[100] ^= 0x01;
    // In each round, one content is opened and the other is then placed under the name. Ok is
    // expected only when the signed content is the one held open.
    for (const bool openTheSigned : {true, false}) {
        SCOPED_TRACE(openTheSigned ? "signed file open" : "tampered file open");
        WriteAll(path_, openTheSigned ? content_ : tampered);
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        // Another file takes the name after the open, and the descriptor has been read from.
        const std::string other = folder_.Write("other", openTheSigned ? tampered : content_);
        // rename swaps the name over to the other file, but fd still refers to the file opened
        // before.
        ASSERT_EQ(::rename(other.c_str(), path_.c_str()), 0);
        char first = 0;
        // After this read the file offset is 1, so an Ok result shows Verify reads the whole file
        // and does not start at the current offset.
        ASSERT_EQ(::read(fd, &first, 1), 1);
        EXPECT_EQ(verifier.Verify("1.0.6", fd, signature),
                  openTheSigned ? VerifyResult::Ok : VerifyResult::BadSignature);
        ::close(fd);
    }
}

TEST_F(UpdateVerifierTest, AcceptsTheSignedFileOfTheAnnouncedVersion) {
    const UpdateVerifier verifier(keys_.publicHex);
    ASSERT_TRUE(verifier.HasKey());
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, keys_.Sign("1.0.6", content_)),
              VerifyResult::Ok);
}

TEST_F(UpdateVerifierTest, RefusesEveryAlteredPart) {
    const UpdateVerifier verifier(keys_.publicHex);
    const std::string signature = keys_.Sign("1.0.6", content_);

    // Another version announced for the same file and signature.
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.7", path_, signature), VerifyResult::BadSignature);
    // The signature of another version.
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, keys_.Sign("1.0.5", content_)),
              VerifyResult::BadSignature);
    // One byte of the file changed.
    std::string tampered = content_;
    // Byte 5000 lies far from the start of the file, so the signature must cover the whole body
    // and not just the header.
    tampered[5000] ^= 0x01;
    WriteAll(path_, tampered);
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, signature), VerifyResult::BadSignature);
    // The original content is restored, so the following checks change only the signature.
    WriteAll(path_, content_);
    // One bit of the signature changed.
    std::string badSig = signature;
    // XOR with 0x40 changes one bit and keeps the length, so the result is BadSignature and not
    // BadSignatureShape.
    badSig[10] ^= 0x40;
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, badSig), VerifyResult::BadSignature);
    // Signatures of the wrong length.
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, signature.substr(0, 63)),
              VerifyResult::BadSignatureShape);
    // One extra character, a cut to 63 characters, or an empty string each give BadSignatureShape:
    // the length is judged apart from the signature's content.
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, signature + "x"),
              VerifyResult::BadSignatureShape);
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, ""), VerifyResult::BadSignatureShape);
    // The untouched file still passes.
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, signature), VerifyResult::Ok);
}

TEST_F(UpdateVerifierTest, EverySizeAroundAPageAndEveryVersionLengthVerifies) {
    // The file is mapped behind the version line: sizes at and around page edges, and version
    // lines up to the longest piece the gateway keeps.
    const UpdateVerifier verifier(keys_.publicHex);
    // The page size is read at run time, so the edge cases fit the machine; with 4096-byte pages
    // the sizes are 1, 9, 4095, 4096, 4097 and 12305.
    const long page = ::sysconf(_SC_PAGESIZE);
    const std::size_t sizes[] = {1,
                                 9,
                                 static_cast<std::size_t>(page - 1),
                                 static_cast<std::size_t>(page),
                                 static_cast<std::size_t>(page + 1),
                                 static_cast<std::size_t>(3 * page + 17)};
    for (std::size_t size : sizes) {
        // The versions are 1, 5 and 9 characters long, which shifts where the file data starts
        // behind the version line.
        for (const char* version : {"1", "1.0.6", "1.0.6-bet"}) {
            SCOPED_TRACE(std::to_string(size) + " bytes, version " + version);
            std::string content(size, '\0');
            // i * 31 + 7 cut to a char gives bytes that differ along the file: i = 0 gives 7, i =
            // 1 gives 38, i = 9 gives 286 - 256 = 30.
            for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(i * 31 + 7);
            WriteAll(path_, content);
            const std::string signature = keys_.Sign(version, content);
            EXPECT_EQ(test::VerifyFile(verifier, version, path_, signature), VerifyResult::Ok);
            // The last byte counts: it is read from the mapping's last page.
            content.back() ^= 0x01;
            WriteAll(path_, content);
            EXPECT_EQ(test::VerifyFile(verifier, version, path_, signature),
                      VerifyResult::BadSignature);
        }
    }
}

// An empty file gives Empty even with a signature made for empty content, so emptiness is judged
// before the signature.
TEST_F(UpdateVerifierTest, FilesThatCannotBeAClientFail) {
    const UpdateVerifier verifier(keys_.publicHex);
    WriteAll(path_, "");
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, keys_.Sign("1.0.6", "")),
              VerifyResult::Empty);
    EXPECT_EQ(
        test::VerifyFile(verifier, "1.0.6", folder_.File("missing"), keys_.Sign("1.0.6", content_)),
        VerifyResult::Unreadable);
    // The folder path is a directory, so it is refused as Unreadable just like a missing file.
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", folder_.path(), keys_.Sign("1.0.6", content_)),
              VerifyResult::Unreadable);
    // A truncated download of a correctly signed file.
    WriteAll(path_, content_.substr(0, 1000));
    // A 1000-byte prefix under the full file's signature fails as BadSignature and gets no
    // size-specific result.
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, keys_.Sign("1.0.6", content_)),
              VerifyResult::BadSignature);
}

TEST_F(UpdateVerifierTest, AnotherKeyOrNoValidKeyFailsEveryCheck) {
    const std::string signature = keys_.Sign("1.0.6", content_);
    const TestKeyPair other;
    EXPECT_EQ(test::VerifyFile(UpdateVerifier(other.publicHex), "1.0.6", path_, signature),
              VerifyResult::BadSignature);

    std::string upper = keys_.publicHex;
    // Each char is cast to unsigned char before toupper, because passing a negative char value is
    // undefined; the upper-case key must still verify.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(test::VerifyFile(UpdateVerifier(upper), "1.0.6", path_, signature), VerifyResult::Ok);

    // Empty, cut to 62 characters, two extra digits, non-hex "zz" at the start, and a leading
    // space: each must leave the verifier without a key.
    const std::string badKeys[] = {
        "",
        keys_.publicHex.substr(0, 62),
        keys_.publicHex + "00",
        "zz" + keys_.publicHex.substr(2),
        " " + keys_.publicHex.substr(1),
    };
    for (const std::string& key : badKeys) {
        const UpdateVerifier verifier(key);
        EXPECT_FALSE(verifier.HasKey()) << key;
        // With no key, every check reports NoKey instead of BadSignature.
        EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", path_, signature), VerifyResult::NoKey)
            << key;
    }
}

}  // namespace
}  // namespace pellora::updater
