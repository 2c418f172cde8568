// The fast read of the page replies: which replies it reads itself, and that what it reads is
// what the full JSON reader reads from the same reply.
#include "client/addressbook/addr_reply_scanner.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/cp949.h"

namespace pellora {
namespace {

using namespace std::string_literals;

// The members to pull from each element, in the order the callback receives their values: grpname,
// then idx.
constexpr std::string_view kMembers[] = {"grpname", "idx"};

using Elements = std::vector<std::vector<std::string>>;

// The members of each element as the full reader gives them (the scanner's reference).
Elements ReadWithDocument(const std::string& reply) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    EXPECT_TRUE(reader->parse(reply.data(), reply.data() + reply.size(), &root, &errors)) << errors;
    Elements out;
    // Absent members read as empty text through get with a default, and a missing u gives no
    // elements.
    for (const Json::Value& element : root["u"]) {
        out.push_back({element.get("grpname", "").asString(), element.get("idx", "").asString()});
    }
    return out;
}

// Runs the scanner and records each element's values as one row; result receives the scanner's
// verdict, Read or Unusual.
Elements Scan(const std::string& reply, AddrScan& result) {
    Elements out;
    result = ScanAddrReply(reply, "u", kMembers, [&](std::span<const std::string_view> values) {
        // The values are copied out of the views into owned strings.
        out.emplace_back(values.begin(), values.end());
    });
    return out;
}

TEST(AddrReplyScanner, ReadsTheUsualFormAsTheDocumentReaderDoes) {
    const std::string korean = cp949::FromUtf8("친구 모임");
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"empty list", R"({"u":[]})"},
        {"one group", R"({"u":[{"idx":"1","grpname":"a"}]})"},
        {"CP949 texts pass unchanged", "{\"u\":[{\"idx\":\"1\",\"grpname\":\"" + korean + "\"}]}"},
        {"blanks between every token and after the root",
         "\r\n { \"u\" :\t[ { \"grpname\" : \"a\" , \"idx\" : \"2\" } ,\n{ } ] }\n \t"},
        {"short escapes decoded", R"({"u":[{"grpname":"q\"b\\s\/n\nt\tr\rb\bf\f"}]})"},
        {"escape at the start and the end", R"({"u":[{"grpname":"\\x\\","idx":"\""}]})"},
        {"a repeated member keeps its last value",
         R"({"u":[{"grpname":"first\n","grpname":"last","idx":"a\tb","idx":"c"}]})"},
        {"other members skipped, escaped or not",
         R"({"u":[{"x":"1\n2","grpname":"a","credate":"2024"}]})"},
        {"absent members are empty", R"({"u":[{"other":"x"},{}]})"},
        {"an escape does not leak into the next element",
         R"({"u":[{"grpname":"a\nb"},{"grpname":"c"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddrScan result{};
        const Elements scanned = Scan(c.reply, result);
        EXPECT_EQ(result, AddrScan::Read);
        // Each readable reply must give exactly the rows the jsoncpp reader gives. This makes the
        // full reader the reference for escapes, repeated members and absent members.
        EXPECT_EQ(scanned, ReadWithDocument(c.reply));
    }
}

TEST(AddrReplyScanner, LeavesEveryOtherReplyToTheDocumentReader) {
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"empty reply", ""},
        {"blanks only", " \n"},
        {"html error page", "<html><body>error</body></html>"},
        {"cut short in the list", R"({"u":[{"grpname":"a"})"},
        {"cut short in a text", R"({"u":[{"grpname":"a)"},
        {"cut short after an escape", "{\"u\":[{\"grpname\":\"a\\"},
        {"no root close", R"({"u":[])"},
        {"root is an array", R"([{"grpname":"a"}])"},
        {"other user", R"({"v":[]})"},
        {"a second root member", R"({"u":[],"v":1})"},
        {"an object for the list", R"({"u":{}})"},
        {"null list", R"({"u":null})"},
        {"null element", R"({"u":[null]})"},
        {"text element", R"({"u":["a"]})"},
        {"number member", R"({"u":[{"idx":7}]})"},
        {"number in a skipped member", R"({"u":[{"x":7,"grpname":"a"}]})"},
        {"nested member", R"({"u":[{"grpname":{"x":"1"}}]})"},
        {"unicode escape", R"({"u":[{"grpname":"\uac00"}]})"},
        {"unknown escape", R"({"u":[{"grpname":"\q"}]})"},
        {"escape in a member name", R"({"u":[{"grp\u006eame":"a"}]})"},
        {"escape in the user id", R"({"\u0075":[]})"},
        {"control byte in a text", "{\"u\":[{\"grpname\":\"a\x01\"}]}"},
        {"zero byte in a text", "{\"u\":[{\"grpname\":\"a\0b\"}]}"s},
        {"comment", R"({"u":[/*c*/{"grpname":"a"}]})"},
        {"trailing comma in the list", R"({"u":[{"grpname":"a"},]})"},
        {"trailing comma in an element", R"({"u":[{"grpname":"a",}]})"},
        {"missing colon", R"({"u":[{"grpname" "a"}]})"},
        {"something after the root", R"({"u":[]} x)"},
        {"a form feed between tokens", "{\"u\":[\f]}"},
    };
    // The zero-byte case is built with the s literal so the bytes after the zero stay in the
    // reply.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddrScan result{};
        Scan(c.reply, result);
        EXPECT_EQ(result, AddrScan::Unusual);
    }
}

}  // namespace
}  // namespace pellora
