/*
 * Checks the web page addresses built from a page kind, host, port and user id, and the home page
 * address built from a host alone.
 */
#include "client/shell/web_page_address.h"

#include <gtest/gtest.h>

#include "platform/cp949.h"

namespace pellora {
namespace {

// On port 80 no port is written. Every page but Notice carries the id as cid, while Notice carries
// kind=smsadmin instead.
TEST(WebPageAddress, EveryPageOnTheDefaultPort) {
    struct Case {
        WebPage page;
        const char* address;
    };
    const Case cases[] = {
        {WebPage::Results, "http://svc.example/ClientStatMgrd.jsp?mode=init&cid=user1"},
        {WebPage::Reserved,
         "http://svc.example/view_reservedata.jsp?mode=view_rsv_client&cid=user1"},
        {WebPage::Charge, "http://svc.example/ClientStatMgr.jsp?mode=view_acc_client&cid=user1"},
        {WebPage::Notice, "http://svc.example/ClientNoticeReader.jsp?mode=init&kind=smsadmin"},
        {WebPage::UserInfo, "http://svc.example/ClientUserinit.jsp?mode=init&cid=user1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(WebPageAddress(c.page, "svc.example", 80, "user1"), c.address);
    }
}

// Non-ASCII bytes and &, =, blank and # become % with two capital hex digits, byte by byte, while
// letters stay, so the id cannot change the query. A port other than 80 follows the host after a
// colon.
TEST(WebPageAddress, InsertedIdIsPercentEncodedAndPortShownWhenNotDefault) {
    // The id is CP949 bytes: 홍 is C8 AB.
    EXPECT_EQ(WebPageAddress(WebPage::Results, "127.0.0.1", 8080, cp949::FromUtf8("홍a")),
              "http://127.0.0.1:8080/ClientStatMgrd.jsp?mode=init&cid=%C8%ABa");
    // Characters that would change the query are encoded too.
    EXPECT_EQ(WebPageAddress(WebPage::UserInfo, "h", 80, "a&mode=x #"),
              "http://h/ClientUserinit.jsp?mode=init&cid=a%26mode%3Dx%20%23");
    // The notice page is the same for every user.
    EXPECT_EQ(WebPageAddress(WebPage::Notice, "h", 80, "anyone"),
              WebPageAddress(WebPage::Notice, "h", 80, ""));
}

TEST(WebPageAddress, HomePage) {
    EXPECT_EQ(HomePageAddress("www.example.kr"), "http://www.example.kr/");
}

}  // namespace
}  // namespace pellora
