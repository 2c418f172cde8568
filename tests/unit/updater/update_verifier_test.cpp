#include "updater/update_verifier.h"

#include <gtest/gtest.h>

#include "signing_fixture.h"
#include "tests/support/temp_folder.h"

namespace pellora::updater {
namespace {

using test::TempFolder;
using test::TestKeyPair;
using test::WriteAll;

class UpdateVerifierTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content_ = std::string(
                       "\x7f"
                       "ELF",
                       4) +
                   std::string(70000, 'x') + std::string(1, '\0');
        path_ = folder_.File("pellora.tmp");
        WriteAll(path_, content_);
    }
    std::int64_t Size() const { return static_cast<std::int64_t>(content_.size()); }

    TempFolder folder_;
    TestKeyPair keys_;
    std::string content_;
    std::string path_;
};

TEST_F(UpdateVerifierTest, AcceptsTheSignedFileOfTheAnnouncedVersionAndSize) {
    const UpdateVerifier verifier(keys_.publicHex);
    ASSERT_TRUE(verifier.HasKey());
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size(), keys_.Sign("1.0.6", content_)),
              VerifyResult::Ok);
}

TEST_F(UpdateVerifierTest, RefusesEveryAlteredPart) {
    const UpdateVerifier verifier(keys_.publicHex);
    const std::string signature = keys_.Sign("1.0.6", content_);

    // Another version announced for the same file and signature.
    EXPECT_EQ(verifier.Verify("1.0.7", path_, Size(), signature), VerifyResult::BadSignature);
    // The signature of another version.
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size(), keys_.Sign("1.0.5", content_)),
              VerifyResult::BadSignature);
    // One byte of the file changed.
    std::string tampered = content_;
    tampered[5000] ^= 0x01;
    WriteAll(path_, tampered);
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size(), signature), VerifyResult::BadSignature);
    WriteAll(path_, content_);
    // One bit of the signature changed.
    std::string badSig = signature;
    badSig[10] ^= 0x40;
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size(), badSig), VerifyResult::BadSignature);
    // Signatures of the wrong length.
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size(), signature.substr(0, 63)),
              VerifyResult::BadSignatureShape);
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size(), signature + "x"),
              VerifyResult::BadSignatureShape);
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size(), ""), VerifyResult::BadSignatureShape);
    // The untouched file still passes.
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size(), signature), VerifyResult::Ok);
}

TEST_F(UpdateVerifierTest, TheFileMustHaveTheAnnouncedSize) {
    const UpdateVerifier verifier(keys_.publicHex);
    const std::string signature = keys_.Sign("1.0.6", content_);
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size() - 1, signature), VerifyResult::SizeMismatch);
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size() + 1, signature), VerifyResult::SizeMismatch);
    EXPECT_EQ(verifier.Verify("1.0.6", path_, 0, signature), VerifyResult::SizeMismatch);
    // A truncated download of a correctly signed file.
    WriteAll(path_, content_.substr(0, 1000));
    EXPECT_EQ(verifier.Verify("1.0.6", path_, Size(), signature), VerifyResult::SizeMismatch);
    EXPECT_EQ(verifier.Verify("1.0.6", folder_.File("missing"), Size(), signature),
              VerifyResult::Unreadable);
}

TEST_F(UpdateVerifierTest, AnotherKeyOrNoValidKeyFailsEveryCheck) {
    const std::string signature = keys_.Sign("1.0.6", content_);
    const TestKeyPair other;
    EXPECT_EQ(UpdateVerifier(other.publicHex).Verify("1.0.6", path_, Size(), signature),
              VerifyResult::BadSignature);

    std::string upper = keys_.publicHex;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(UpdateVerifier(upper).Verify("1.0.6", path_, Size(), signature), VerifyResult::Ok);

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
        EXPECT_EQ(verifier.Verify("1.0.6", path_, Size(), signature), VerifyResult::NoKey) << key;
    }
}

}  // namespace
}  // namespace pellora::updater
