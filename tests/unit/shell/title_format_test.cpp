/*
 * Checks the window title texts that TitleFormat builds around a site name given once, blank for
 * blank. LoggedIn has two blanks before its dash, where RejectCounted has one.
 */
#include "client/shell/title_format.h"

#include <gtest/gtest.h>

#include "platform/cp949.h"

namespace pellora {
namespace {

TEST(TitleFormat, FiveFormsWithTheirExactBlanks) {
    const TitleFormat titles("www.example.kr");
    EXPECT_EQ(titles.Created(), "퀼렛 [www.example.kr]");
    EXPECT_EQ(titles.LoggedIn("user1", "1.0.6"),
              " 퀼렛 [www.example.kr]  - 아이디 : [user1] Ver - 1.0.6 ");
    EXPECT_EQ(titles.RejectCounted("user1", "1.0.6", 42),
              " 퀼렛 [www.example.kr] - 아이디 : [user1] Ver - 1.0.6 ::수신거부 데이터 [42] 개");
    EXPECT_EQ(titles.ServerClosed(), " 퀼렛 [www.example.kr]");
    EXPECT_EQ(titles.LoggedOut(), " 퀼렛 [www.example.kr] ");
}

// An empty version leaves two blanks in a row, and an id given in CP949 bytes comes out as the
// same text as the literals around it.
TEST(TitleFormat, EmptyVersionAndKoreanIdFromCp949) {
    const TitleFormat titles("h");
    EXPECT_EQ(titles.LoggedIn(cp949::FromUtf8("홍길동"), ""),
              " 퀼렛 [h]  - 아이디 : [홍길동] Ver -  ");
    EXPECT_EQ(titles.RejectCounted("a", "", 0),
              " 퀼렛 [h] - 아이디 : [a] Ver -  ::수신거부 데이터 [0] 개");
}

}  // namespace
}  // namespace pellora
