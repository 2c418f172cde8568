// The release signing tool and the key the updater is built to trust.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "signing_fixture.h"
#include "tests/support/temp_folder.h"
#include "updater/public_key.h"
#include "updater/update_verifier.h"

namespace pellora::updater {
namespace {

using test::ReadAll;
using test::TempFolder;
using test::WriteAll;

/// Runs the tool with the arguments (no shell quoting needed: the paths are plain); exit code.
int RunTool(const std::string& args) {
    // The tool's path comes from the PELLORA_SIGN_TOOL build definition; standard error is
    // discarded so failing runs stay quiet.
    const std::string command = std::string(PELLORA_SIGN_TOOL) + " " + args + " 2>/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status. A normal exit gives its code, and a run ended by a signal
    // gives -1, which the tests treat like any non-zero failure.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Drops only trailing whitespace, such as the line break after a key written to a file.
std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

// An empty string counts as hex here, so a length check has to go with it.
bool IsHex(const std::string& text) {
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

TEST(SigningToolTest, KeygenWritesAPrivateSecretAndAHexPublicKey) {
    ASSERT_TRUE(std::filesystem::exists(PELLORA_SIGN_TOOL)) << PELLORA_SIGN_TOOL;
    TempFolder folder;
    // Keygen takes a base path and writes the secret to base.key and the hex public key to
    // base.pub.
    ASSERT_EQ(RunTool("--keygen " + folder.File("k")), 0);
    struct stat st {};
    ASSERT_EQ(::stat(folder.File("k.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string pub = Trimmed(ReadAll(folder.File("k.pub")));
    // 64 hex digits are the 32 bytes of an Ed25519 public key (crypto_sign_PUBLICKEYBYTES in the
    // fixture).
    EXPECT_EQ(pub.size(), 64u);
    EXPECT_TRUE(IsHex(pub)) << pub;
    // The public file must not contain the secret's text.
    EXPECT_EQ(ReadAll(folder.File("k.pub")).find(Trimmed(ReadAll(folder.File("k.key")))),
              std::string::npos);
    // An existing key pair is never overwritten.
    const std::string secret = ReadAll(folder.File("k.key"));
    // A second keygen at the same base must fail and leave the secret byte for byte as it was.
    EXPECT_NE(RunTool("--keygen " + folder.File("k")), 0);
    EXPECT_EQ(ReadAll(folder.File("k.key")), secret);
}

TEST(SigningToolTest, SignaturesVerifyForTheirVersionOnly) {
    TempFolder folder;
    ASSERT_EQ(RunTool("--keygen " + folder.File("k")), 0);
    // The content holds a NUL and a 0xff byte, so the tool must sign the file as binary, not as
    // text.
    const std::string content = std::string("binary\0\xff", 8) + std::string(100000, 'b');
    WriteAll(folder.File("pellora.exe"), content);
    ASSERT_EQ(
        RunTool("--key " + folder.File("k.key") + " --version 1.0.6 " + folder.File("pellora.exe")),
        0);
    const std::string signature = ReadAll(folder.File("pellora.exe.sig"));
    // The tool writes the input path plus .sig, holding the 64 raw signature bytes, not hex.
    EXPECT_EQ(signature.size(), 64u);
    const UpdateVerifier verifier(Trimmed(ReadAll(folder.File("k.pub"))));
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.6", folder.File("pellora.exe"), signature),
              VerifyResult::Ok);
    // The signature covers the version as well as the content, so the same file and signature fail
    // under any other version.
    EXPECT_EQ(test::VerifyFile(verifier, "1.0.7", folder.File("pellora.exe"), signature),
              VerifyResult::BadSignature);
}

TEST(SigningToolTest, BadArgumentsFail) {
    TempFolder folder;
    WriteAll(folder.File("f"), "x");
    WriteAll(folder.File("bad.key"), "not a key");
    EXPECT_NE(RunTool(""), 0);
    EXPECT_NE(RunTool("--key " + folder.File("missing.key") + " --version 1 " + folder.File("f")),
              0);
    EXPECT_NE(RunTool("--key " + folder.File("bad.key") + " --version 1 " + folder.File("f")), 0);
    // Without --version the tool must fail, and no failing case may leave f.sig behind.
    EXPECT_NE(RunTool("--key " + folder.File("bad.key") + " " + folder.File("f")), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.File("f.sig")));
}

// The build must trust the test key pair that scripts/test makes (build/testkeys/update.*).
TEST(BuiltInKeyTest, TheBuildTrustsTheTestKeyPair) {
    const std::string pubPath = std::string(PELLORA_TEST_KEYS_DIR) + "/update.pub";
    ASSERT_TRUE(std::filesystem::exists(pubPath))
        << "missing " << pubPath
        << ": run scripts/test, or make the pair with `pellora-sign --keygen "
        << PELLORA_TEST_KEYS_DIR << "/update` and build again";
    // BuiltInPublicKey is fixed at build time, so a newly made test pair is trusted only after a
    // rebuild.
    EXPECT_EQ(std::string(BuiltInPublicKey()), Trimmed(ReadAll(pubPath)))
        << "the updater was built with another key; build again so it takes " << pubPath;
    EXPECT_TRUE(UpdateVerifier(BuiltInPublicKey()).HasKey());
}

}  // namespace
}  // namespace pellora::updater
