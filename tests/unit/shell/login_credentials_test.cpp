// The login dialog's checks of the typed id and password.
#include "client/shell/login_credentials.h"

#include <gtest/gtest.h>

namespace pellora {
namespace {

TEST(CheckCredentials, Table) {
    struct Case {
        const char* id;
        const char* passwd;
        CredentialCheck expected;
    };
    const Case cases[] = {
        {"", "pw", CredentialCheck::Empty},
        {"id", "", CredentialCheck::Empty},
        {"", "12345678901234567", CredentialCheck::Empty},  // empty is told first
        {"abcdefghijklmnop", "pw", CredentialCheck::Ok},    // 16 bytes
        {"abcdefghijklmnopq", "pw", CredentialCheck::Invalid},
        {"id", "12345678901234567", CredentialCheck::Invalid},
        {"가나다라마바사아", "pw", CredentialCheck::Ok},         // 8 characters, 16 CP949 bytes
        {"가나다라마바사아자", "pw", CredentialCheck::Invalid},  // 18 bytes (27 in UTF-8)
        {"똠방각하", "pw", CredentialCheck::Ok},                 // 똠 is CP949, not EUC-KR
        {"id\xF0\x9F\x98\x80", "pw", CredentialCheck::Invalid},  // emoji: not encodable
        {"a\"b", "pw", CredentialCheck::Invalid},
        {"id", "p\nw", CredentialCheck::Invalid},
        {"id", "p\rw", CredentialCheck::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CheckCredentials(c.id, c.passwd), c.expected) << c.id << " / " << c.passwd;
    }
}

}  // namespace
}  // namespace pellora
