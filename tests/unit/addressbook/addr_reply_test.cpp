// The group and entry replies: good and bad replies, cuts to the field widths.
#include "client/addressbook/addr_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp949.h"

namespace pellora {
namespace {

// Success and content are checked apart. Numbers read as their text, and comments and unknown
// members are allowed. A null root and a null or absent user member succeed and add nothing.
// Nesting 200 levels deep is refused.
TEST(AddrReply, GroupRepliesGoodAndBad) {
    const struct {
        const char* name;
        std::string reply;
        bool ok;
        std::vector<std::string> names;
    } cases[] = {
        {"two groups",
         R"({"u":[{"idx":"1","grpname":"a"},{"idx":"2","grpname":"b"}]})",
         true,
         {"a", "b"}},
        {"comments and other members",
         "{/*c*/ \"x\":1, \"u\":[{\"grpname\":\"a\",\"z\":[1]}]}",
         true,
         {"a"}},
        {"numbers read as text", R"({"u":[{"idx":7,"grpname":12}]})", true, {"12"}},
        {"absent user member", R"({"other":[{"grpname":"a"}]})", true, {}},
        {"null user member", R"({"u":null})", true, {}},
        {"null root", "null", true, {}},
        {"null element gives an empty record", R"({"u":[null]})", true, {""}},
        {"empty reply", "", false, {}},
        {"html error page", "<html><body>error</body></html>", false, {}},
        {"cut short", R"({"u":[{"idx":"1","grpname":"a"})", false, {}},
        {"root is an array", R"([{"grpname":"a"}])", false, {}},
        {"user member is an object", R"({"u":{"grpname":"a"}})", false, {}},
        {"element is a text", R"({"u":["a"]})", false, {}},
        {"member is an object", R"({"u":[{"grpname":{"x":1}}]})", false, {}},
        {"nested too deep", std::string(200, '[') + std::string(200, ']'), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A record already in the vector shows that parsing appends, and that a failed parse adds
        // nothing after it.
        std::vector<AddrGroupRecord> groups = {AddrGroupRecord::Make("0", "kept")};
        EXPECT_EQ(ParseAddrGroups(c.reply, "u", groups), c.ok);
        // A null element still appends one record, with an empty name.
        ASSERT_EQ(groups.size(), 1 + c.names.size());
        EXPECT_EQ(groups[0].grpname, "kept");
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(groups[i + 1].grpname, c.names[i]);
    }
}

TEST(AddrReply, EntriesAreReadInOrderAndCutToTheirWidths) {
    // One two-byte character followed by 40 letters makes 42 bytes, cut to the first 31.
    const std::string longName = cp949::FromUtf8(std::string("가") + std::string(40, 'n'));
    const std::string memo(300, 'm');
    // 16 two-byte characters are 32 bytes: the 31-byte group field keeps 15 of them.
    const std::string group = cp949::FromUtf8("가나다라마바사아자차카타파하가나");
    const std::string reply = "{\"u\":[{\"idx\":\"41\",\"groupname\":\"" + group +
                              "\",\"credate\":\"2024-01-05 12:00:00\",\"hpno\":\"010\","
                              "\"name\":\"" +
                              longName + "\",\"etc\":\"" + memo + "\"},{\"hpno\":\"011\"}]}";
    std::vector<AddrEntryRecord> entries;
    ASSERT_TRUE(ParseAddrEntries(reply, "u", entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].idx, "41");
    // The first 30 bytes are the 15 characters the comment above counts.
    EXPECT_EQ(entries[0].groupname, group.substr(0, 30));
    EXPECT_EQ(entries[0].credate, "2024-01-05 12:00:00");
    EXPECT_EQ(entries[0].hpno, "010");
    EXPECT_EQ(entries[0].name, longName.substr(0, 31));
    EXPECT_EQ(entries[0].etc, memo.substr(0, 255));
    // The second element has only hpno, so its other members come out empty.
    EXPECT_EQ(entries[1].hpno, "011");
    EXPECT_EQ(entries[1].name, "");
    EXPECT_EQ(entries[1].groupname, "");

    // The group's own name is cut the same way, so the entry still matches it.
    std::vector<AddrGroupRecord> groups;
    ASSERT_TRUE(ParseAddrGroups("{\"u\":[{\"grpname\":\"" + group + "\"}]}", "u", groups));
    // The cut group name and the entry's cut group name are equal, so the lookup by name still
    // works.
    EXPECT_EQ(groups[0].grpname, entries[0].groupname);
}

TEST(AddrReply, ABadElementAppendsNothing) {
    std::vector<AddrEntryRecord> entries;
    // The first element is good, but the second holds an array: the whole parse fails and even the
    // good element is not kept.
    EXPECT_FALSE(ParseAddrEntries(R"({"u":[{"hpno":"1"},{"hpno":[1]}]})", "u", entries));
    EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace pellora
