// The diagnostic trace: which channels a setting switches on, and where the lines go.
#include "platform/trace.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/trace_capture.h"

namespace pellora {
namespace {

using namespace trace;

// ParseMask splits on commas, spaces and tabs, skips empty pieces, ignores case and drops unknown
// names. Only exact names count, so "htt" and "https" switch on nothing, and "all" gives kAll
// whatever follows it.
TEST(Trace, MaskNamesSwitchOnTheirChannels) {
    const struct {
        const char* names;
        unsigned mask;
    } cases[] = {
        {"", 0},
        {"http", kHttp},
        {"http,socket", kHttp | kSocket},
        {"send import", kSend | kImport},
        {" update ,, http\t", kUpdate | kHttp},
        {"HTTP,Socket", kHttp | kSocket},
        {"all", kAll},
        {"all,http", kAll},
        {"nothing,htt,https,1", 0},
        {"socket,unknown", kSocket},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.names + "\"");
        EXPECT_EQ(ParseMask(c.names), c.mask);
    }
}

// Write prints only for switched-on channels, one line each with the channel name after "pellora",
// and a newline inside the text becomes a space.
TEST(Trace, OnlySwitchedOnChannelsWriteOneLineEach) {
    test::TraceCapture capture("socket,import");
    EXPECT_TRUE(Enabled(kSocket));
    EXPECT_FALSE(Enabled(kHttp));
    Write(kHttp, "not written");
    Write(kSocket, "one\nline");
    Write(kImport, "another");
    EXPECT_EQ(capture.Lines(),
              (std::vector<std::string>{"pellora socket: one line", "pellora import: another"}));
}

TEST(Trace, OffByDefault) {
    test::TraceCapture capture("");
    for (Channel channel : {kHttp, kSocket, kSend, kImport, kUpdate}) {
        SCOPED_TRACE(ChannelName(channel));
        EXPECT_FALSE(Enabled(channel));
        Write(channel, "x");
    }
    EXPECT_EQ(capture.Text(), "");
}

// PathOnly drops the query from the "?" on, and leaves a target without one as it is.
TEST(Trace, TargetsLoseTheirQuery) {
    EXPECT_EQ(PathOnly("/delcallback.jsp?cid=u&callback=0101"), "/delcallback.jsp");
    EXPECT_EQ(PathOnly("/x.jsp"), "/x.jsp");
}

}  // namespace
}  // namespace pellora
