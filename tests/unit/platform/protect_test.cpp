/*
 * Tests Protect and Unprotect, which turn a secret into an "S1:" text and back using a 32-byte key
 * kept in the pellora folder of the user's config folder. Each test gets a fresh temporary config
 * folder through XDG_CONFIG_HOME, so its first Protect creates the key. The tests check that texts
 * that are damaged, made with another key, or left without a key are refused, and that reading
 * never creates or replaces a key.
 */
#include "platform/protect.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace pellora::protect {
namespace {

using test::ReadAll;
using test::ScopedEnv;
using test::TempFolder;
using test::WriteAll;

// Members are built in declaration order: config_ needs dir_, and xdg_ and keyPath_ both need
// config_.
class ProtectTest : public ::testing::Test {
  protected:
    TempFolder dir_;
    std::string config_ = dir_ / "config";
    ScopedEnv xdg_{"XDG_CONFIG_HOME", config_};
    std::string keyPath_ = config_ + "/pellora/key";
};

// Masks off the file-type bits so a mode compares as 0600 or 0700; a failed stat fails the test
// but still returns the zeroed mode.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

TEST_F(ProtectTest, RoundTripsAndCreatesAPrivateKey) {
    EXPECT_FALSE(std::filesystem::exists(keyPath_));
    for (const std::string& plain :
         std::vector<std::string>{"pass1234", "", "\xB0\xA1\xB3\xAA", std::string(100, 'x')}) {
        const std::string stored = Protect(plain);
        ASSERT_EQ(stored.rfind("S1:", 0), 0u) << stored;
        EXPECT_TRUE(IsProtected(stored));
        EXPECT_EQ(stored.find(plain.empty() ? "\x01" : plain), std::string::npos);
        // The text survives a profile value unchanged.
        Profile env(dir_ / "Env.cfg");
        ASSERT_TRUE(env.WriteString("LOGIN", "PASSWD", stored));
        const auto back = Unprotect(env.GetString("LOGIN", "PASSWD", ""));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, plain);
    }
    // The folder is 0700, the key is 0600, and the key file is exactly 32 bytes long.
    EXPECT_EQ(ModeOf(config_ + "/pellora"), 0700u);
    EXPECT_EQ(ModeOf(keyPath_), 0600u);
    EXPECT_EQ(ReadAll(keyPath_).size(), 32u);
    // A fresh nonce every time.
    EXPECT_NE(Protect("same"), Protect("same"));
    // Nothing else is left in the key folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config_ + "/pellora"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ProtectTest, UnprotectRules) {
    const std::string stored = Protect("secret");
    ASSERT_FALSE(stored.empty());
    // A value without the prefix is a clear value of an earlier client.
    EXPECT_EQ(Unprotect("oldclear"), "oldclear");
    EXPECT_EQ(Unprotect(""), "");
    EXPECT_FALSE(IsProtected("oldclear"));
    // Prefixed values that cannot be opened.
    EXPECT_EQ(Unprotect("S1:"), std::nullopt);
    EXPECT_EQ(Unprotect("S1:not base64!"), std::nullopt);
    EXPECT_EQ(Unprotect("S1:AAAA"), std::nullopt);
    std::string tampered = stored;
    // Swapping one base64 letter for another keeps the text decodable; index 10 lies past the
    // three-character prefix.
    tampered[10] = tampered[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(Unprotect(tampered), std::nullopt);
    // Dropping or adding four characters, one whole base64 group, changes the decoded length; both
    // cases are refused.
    EXPECT_EQ(Unprotect(stored.substr(0, stored.size() - 4)), std::nullopt);
    EXPECT_EQ(Unprotect(stored + "AAAA"), std::nullopt);
}

TEST_F(ProtectTest, AnotherKeyCannotOpen) {
    const std::string stored = Protect("secret");
    ASSERT_FALSE(stored.empty());
    std::string other(32, '\x5A');
    WriteAll(keyPath_, other);
    EXPECT_EQ(Unprotect(stored), std::nullopt);
}

// Unprotect only reads the key: with the file gone it fails and creates no new one.
TEST_F(ProtectTest, NoKeyMeansNotOpenedAndNoKeyCreatedByReading) {
    const std::string stored = Protect("secret");
    std::filesystem::remove(keyPath_);
    EXPECT_EQ(Unprotect(stored), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(keyPath_));
}

// A key of the wrong length makes Protect return an empty text without replacing the file.
TEST_F(ProtectTest, MalformedKeyFileIsNotUsedOrReplaced) {
    std::filesystem::create_directories(config_ + "/pellora");
    WriteAll(keyPath_, "short");
    EXPECT_EQ(Protect("secret"), "");
    EXPECT_EQ(ReadAll(keyPath_), "short");
}

// Without XDG_CONFIG_HOME the key goes under HOME/.config, and Unprotect finds it there again.
TEST_F(ProtectTest, FallsBackToHomeConfig) {
    ScopedEnv noXdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", dir_ / "home");
    std::filesystem::create_directories(dir_ / "home");
    const std::string stored = Protect("x");
    ASSERT_FALSE(stored.empty());
    EXPECT_TRUE(std::filesystem::exists(dir_ / "home/.config/pellora/key"));
    EXPECT_EQ(Unprotect(stored), "x");
}

}  // namespace
}  // namespace pellora::protect
