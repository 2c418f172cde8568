// The remembered login in Env.cfg.
#include "client/shell/login_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/protect.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

// Members are built in declaration order: config, then work, then path inside work, and settings
// is built over path. Each test therefore gets fresh folders and an Env.cfg that does not exist
// yet.
class LoginSettingsTest : public ::testing::Test {
  protected:
    LoginSettingsTest() {
        // The protection key lives in this test's own configuration folder.
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    }
    // The file is read back as raw bytes, so the CR LF line ends can be checked.
    std::string Env() const { return test::ReadAll(path); }

    test::TempFolder config;
    test::TempFolder work;
    std::string path = work.File("Env.cfg");
    LoginSettings settings{path};
};

TEST_F(LoginSettingsTest, MissingFileGivesTheDefaults) {
    const RememberedLogin login = settings.Load();
    // With no file, both values are empty and both flags are "N".
    EXPECT_EQ(login.m_szSavedId, "");
    EXPECT_EQ(login.m_szIdCheck, "N");
    EXPECT_EQ(login.m_szSavedPasswd, "");
    EXPECT_EQ(login.m_szPassCheck, "N");
    EXPECT_FALSE(login.IdRemembered());
    EXPECT_FALSE(login.PasswdRemembered());
}

TEST_F(LoginSettingsTest, FourRememberCombinations) {
    struct Case {
        bool saveId, savePasswd;
    };
    // All four combinations are saved in turn over the same file. Each result is checked in the
    // raw text and then by loading it back.
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.saveId) + std::to_string(c.savePasswd));
        ASSERT_TRUE(settings.Save("user1", c.saveId, "secret99", c.savePasswd));
        const std::string env = Env();
        // The clear password may not appear in any of the four combinations, including when it is
        // not remembered.
        EXPECT_EQ(env.find("secret99"), std::string::npos) << "never in clear";
        // Keys in order, CR LF lines.
        const auto id = env.find("ID="), idc = env.find("IDCHECK="), pw = env.find("PASSWD="),
                   pwc = env.find("PASSCHECK=");
        EXPECT_TRUE(id < idc && idc < pw && pw < pwc) << env;
        // An id that is not remembered is written as "0000" with IDCHECK=N, not as the real id.
        EXPECT_NE(env.find(c.saveId ? "ID=user1\r\nIDCHECK=Y\r\n" : "ID=0000\r\nIDCHECK=N\r\n"),
                  std::string::npos)
            << env;
        if (c.savePasswd) {
            // A remembered password is written with the "S1:" prefix followed by its protected
            // form.
            EXPECT_NE(env.find("PASSWD=S1:"), std::string::npos) << env;
            EXPECT_NE(env.find("PASSCHECK=Y\r\n"), std::string::npos);
        } else {
            EXPECT_NE(env.find("PASSWD=0000\r\nPASSCHECK=N\r\n"), std::string::npos) << env;
        }
        const RememberedLogin back = settings.Load();
        // Saved values are compared only for the remembered fields, since the others were written
        // as "0000".
        EXPECT_EQ(back.IdRemembered(), c.saveId);
        EXPECT_EQ(back.PasswdRemembered(), c.savePasswd);
        if (c.saveId) {
            EXPECT_EQ(back.m_szSavedId, "user1");
        }
        if (c.savePasswd) {
            EXPECT_EQ(back.m_szSavedPasswd, "secret99");
        }
    }
}

TEST_F(LoginSettingsTest, LegacyClearPasswordIsOfferedThenProtected) {
    // PASSWD without the "S1:" prefix is read as clear text and offered. The next Save rewrites it
    // in protected form, and a Load after that still yields the same password.
    test::WriteAll(path, "[LOGIN]\r\nID=old\r\nIDCHECK=Y\r\nPASSWD=clearpw\r\nPASSCHECK=Y\r\n");
    const RememberedLogin login = settings.Load();
    EXPECT_TRUE(login.PasswdRemembered());
    EXPECT_EQ(login.m_szSavedPasswd, "clearpw");
    ASSERT_TRUE(settings.Save(login.m_szSavedId, true, login.m_szSavedPasswd, true));
    EXPECT_EQ(Env().find("clearpw"), std::string::npos);
    EXPECT_EQ(settings.Load().m_szSavedPasswd, "clearpw");
}

// "pw" is protected under the first folder's key, and XDG_CONFIG_HOME then points at a new folder,
// giving another key. Neither that value nor "S1:garbage" can be opened, so the password is not
// remembered even though PASSCHECK=Y.
TEST_F(LoginSettingsTest, ProtectedValueThatCannotBeOpenedIsNotRemembered) {
    const std::string sealedElsewhere = protect::Protect("pw");
    ASSERT_FALSE(sealedElsewhere.empty());
    test::TempFolder otherUser;
    ::setenv("XDG_CONFIG_HOME", otherUser.path().c_str(), 1);  // another key
    for (const std::string& stored : {sealedElsewhere, std::string("S1:garbage")}) {
        SCOPED_TRACE(::testing::PrintToString(stored));
        test::WriteAll(path, "[LOGIN]\r\nPASSWD=" + stored + "\r\nPASSCHECK=Y\r\n");
        const RememberedLogin login = settings.Load();
        EXPECT_FALSE(login.PasswdRemembered()) << stored;
        EXPECT_EQ(login.m_szSavedPasswd, "");
    }
}

TEST_F(LoginSettingsTest, OnlyAnExactYCountsAndLongIdsAreCut) {
    // The lowercase section and key names still find the id. The flags count only when they are
    // exactly "Y", so lowercase "y" and "YES" both leave the flag off.
    test::WriteAll(path,
                   "[login]\r\nid=abcdefghijklmnopqrstuvwxyz\r\nidcheck=y\r\nPASSCHECK=YES\r\n");
    const RememberedLogin login = settings.Load();
    EXPECT_FALSE(login.IdRemembered());
    EXPECT_FALSE(login.PasswdRemembered());  // "YES" is read as "YES" (4 bytes fit), not "Y"
    // The 26-letter id is cut to its first 19 characters.
    EXPECT_EQ(login.m_szSavedId, "abcdefghijklmnopqrs");  // 19 characters
}

TEST_F(LoginSettingsTest, SaveKeepsOtherLinesOfTheFile) {
    // Save changes only the login keys. The comment line and the other section must come back byte
    // for byte.
    test::WriteAll(path, "; note\r\n[OTHER]\r\nA=1\r\n[LOGIN]\r\nID=x\r\n");
    ASSERT_TRUE(settings.Save("u", true, "p", false));
    const std::string env = Env();
    EXPECT_NE(env.find("; note\r\n[OTHER]\r\nA=1\r\n"), std::string::npos) << env;
    EXPECT_NE(env.find("ID=u\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pellora
