// Talks to the service simulator over raw sockets and checks the bytes it speaks.
#include <arpa/inet.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "tests/support/poll_until.h"
#include "tests/support/sim_process.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;

/// A connected loopback TCP socket with bounded reads.
class Conn {
  public:
    // Opens an IPv4 TCP socket and connects it to host:port. On a failed connect the descriptor is
    // closed and fd_ is set to -1, so ok() reports false; RefuseStopsListening relies on this to
    // tell that a listener is gone.
    Conn(const std::string& host, int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        // The port arrives as an int, is narrowed to 16 bits and is put in network byte order.
        addr.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, host.c_str(), &addr.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    // Closes through close(), which resets fd_ to -1, so a test that already called close() does
    // not close the descriptor twice.
    ~Conn() { close(); }
    bool ok() const { return fd_ >= 0; }
    // Tests call this early so the simulator sees EOF; the send run, for example, ends only when
    // the send connection is closed.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Loops because send may take only part of the buffer. MSG_NOSIGNAL turns a write to a closed
    // peer into an error return instead of SIGPIPE, which would kill the test process.
    void sendAll(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            // An ASSERT inside a void helper records a fatal failure and returns from sendAll
            // only; the calling test carries on.
            ASSERT_GT(n, 0);
            sent += static_cast<size_t>(n);
        }
    }
    /// One recv call (waits up to the timeout); empty on EOF or timeout.
    std::string recvOnce(std::chrono::milliseconds timeout = 3000ms) {
        pollfd p{fd_, POLLIN, 0};
        // A timeout, a poll error and EOF all give an empty string. With a 0ms timeout this
        // becomes a check that nothing is readable yet.
        if (::poll(&p, 1, static_cast<int>(timeout.count())) <= 0) return {};
        char buf[4096];
        // A single recv, so only what has already arrived is returned; the split-reply test
        // depends on getting just the first 8 bytes here.
        ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }
    /// Exactly n bytes, or fewer on EOF / timeout.
    std::string recvExact(size_t n, std::chrono::milliseconds timeout = 3000ms) {
        // Polls in 50ms slices so the deadline is rechecked at least that often. For n = 32, two
        // reads of 8 and 24 bytes end the loop with exactly 32.
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (out.size() < n && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            // Each read is capped at the bytes still missing, so data beyond n stays in the socket
            // for the next read on the same connection.
            ssize_t r = ::recv(fd_, buf, std::min(sizeof buf, n - out.size()), 0);
            // EOF or an error ends the loop early; callers compare the size with n before parsing.
            if (r <= 0) break;
            out.append(buf, static_cast<size_t>(r));
        }
        return out;
    }
    /// Everything until the peer closes.
    std::string recvAll(std::chrono::milliseconds timeout = 3000ms) {
        // There is no size cap: the loop runs until the peer closes or the deadline passes. On a
        // timeout the bytes read so far are returned, which the stall test uses.
        std::string out;
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[4096];
            ssize_t r = ::recv(fd_, buf, sizeof buf, 0);
            if (r <= 0) break;
            out.append(buf, static_cast<size_t>(r));
        }
        return out;
    }

  private:
    int fd_ = -1;
};

// Encodes as 4 big-endian bytes, most significant first; 32 gives 00 00 00 20. Negative values
// keep their two's-complement bits through the unsigned cast.
std::string Be32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
            static_cast<char>(u)};
}

// Decodes 4 big-endian bytes starting at `at`. s.at throws std::out_of_range when fewer than at+4
// bytes exist, so tests check the reply size first.
int32_t ReadBe32(const std::string& s, size_t at) {
    uint32_t u = 0;
    for (size_t i = 0; i < 4; ++i) u = (u << 8) | static_cast<unsigned char>(s.at(at + i));
    return static_cast<int32_t>(u);
}

// Cuts s to width and fills the rest with NULs: ("GOLD", 16) gives 4 letters and 12 zero bytes,
// and a 20-character id is cut to 16.
std::string Padded(const std::string& s, size_t width) {
    std::string out = s.substr(0, width);
    out.resize(width, '\0');
    return out;
}

std::string LoginRequest(const std::string& id, const std::string& password) {
    // Type 1, then length 32, which counts the 16-byte id and 16-byte password after the 8-byte
    // header; 40 bytes in all.
    return Be32(1) + Be32(32) + Padded(id, 16) + Padded(password, 16);
}

std::string CheckRequest(int kind, const std::string& id, int count, int estimate) {
    // Type 3, then length 28 = kind 4 + id 16 + count 4 + estimate 4; 36 bytes with the header.
    return Be32(3) + Be32(28) + Be32(kind) + Padded(id, 16) + Be32(count) + Be32(estimate);
}

// Builds one record of 12 fields, with t2 in both the 7th and the 12th place.
std::string SmsRecord(const std::string& id, const std::string& phone, const std::string& t2) {
    const std::string fields[] = {id, phone,  "0212345678", "hello", "0.0",  "N",
                                  t2, "1234", "OK",         "R1",    "GOLD", t2};
    std::string out;
    // The first 11 fields are followed by \x04 and the last by \x02, so records can be sent back
    // to back in one stream.
    for (size_t i = 0; i < 12; ++i) out += fields[i] + (i + 1 < 12 ? '\x04' : '\x02');
    return out;
}

// A status of 0 means the connection failed or the reply did not start like an HTTP/1.1 response.
struct HttpReply {
    int status = 0;
    std::string body;
};

HttpReply Http(const std::string& host, int port, const std::string& method,
               const std::string& target, const std::string& extraHeaders = {},
               const std::string& body = {}) {
    // Uses one connection per request. "Connection: close" lets recvAll end when the server closes
    // rather than waiting out its timeout.
    Conn c(host, port);
    HttpReply r;
    if (!c.ok()) return r;
    // The target is sent as given, so tests can send paths with or without a leading slash.
    // extraHeaders must end each header with CRLF, and the lone CRLF after them ends the header
    // block.
    c.sendAll(method + " " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n" +
              extraHeaders + "\r\n" + body);
    std::string raw = c.recvAll();
    auto end = raw.find("\r\n\r\n");
    // Chunked bodies are not decoded and Content-Length is not checked; the body is everything
    // after the first blank line.
    if (raw.rfind("HTTP/1.1 ", 0) != 0 || end == std::string::npos) return r;
    // Characters 9 to 11 are the status code: "HTTP/1.1 404 Not Found" gives 404.
    r.status = std::stoi(raw.substr(9, 3));
    r.body = raw.substr(end + 4);
    return r;
}

// Builds a form body from the fields in their given order; the order matters, because one refused
// case posts fields out of order.
std::string Multipart(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each part opens with "--" plus the boundary "--XJ-MPFD-BOUNDARY" that Post declares,
        // hence four dashes. The closing line adds a trailing "--".
        body += "----XJ-MPFD-BOUNDARY\r\nContent-Disposition: form-data; name=\"" + name +
                "\"\r\n\r\n" + value + "\r\n";
    }
    return body + "----XJ-MPFD-BOUNDARY--\r\n";
}

HttpReply Post(
    const SimProcess& sim, const std::string& path, const std::string& body,
    const std::string& contentType = "multipart/form-data; boundary=--XJ-MPFD-BOUNDARY") {
    // Content-Length is the body's byte count, so raw CP949 and NUL bytes are counted correctly.
    // The default content type declares the boundary Multipart writes.
    return Http(sim.host(), sim.webPort(), "POST", path,
                "User-Agent: SMS\r\nContent-Type: " + contentType +
                    "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n",
                body);
}

/// The address-book "data" document as the client lays it out, one entry.
std::string EntryData(const std::string& id, const std::string& hpnoLiteral,
                      const std::string& name) {
    // The whitespace is fixed: three-space indents and " : " separators. hpnoLiteral is inserted
    // unquoted, so a caller passes "\"010...\"" for a string or a bare number for the refused
    // case.
    return "{\n   \"" + id +
           "\" : [\n      {\n         \"etc\" : \"\",\n         \"hpno\" : " + hpnoLiteral +
           ",\n         \"name\" : \"" + name + "\"\n      }\n   ]\n}\n";
}

// Login: accepted reply byte for byte, wrong password, second login of the same id, and the
// request as logged.
TEST(sim_login, RepliesByResultAndKeepsTheConnection) {
    SimProcess sim;
    Conn first(sim.host(), sim.loginPort());
    ASSERT_TRUE(first.ok());
    first.sendAll(LoginRequest("testuser", "testpass"));
    // The accepted reply is type 2, length 24, result 0 at offset 8, then 1234 and "GOLD" padded
    // to 16: 32 bytes.
    const std::string expected = Be32(2) + Be32(24) + Be32(0) + Be32(1234) + Padded("GOLD", 16);
    EXPECT_EQ(first.recvExact(32), expected);

    Conn wrong(sim.host(), sim.loginPort());
    wrong.sendAll(LoginRequest("testuser", "nope"));
    std::string reply = wrong.recvExact(32);
    ASSERT_EQ(reply.size(), 32u);
    // A wrong password gives result 2 at offset 8.
    EXPECT_EQ(ReadBe32(reply, 8), 2);

    Conn second(sim.host(), sim.loginPort());
    second.sendAll(LoginRequest("testuser", "testpass"));
    reply = second.recvExact(32);
    ASSERT_EQ(reply.size(), 32u);
    // A second login of an id whose first connection is still open gives result 1.
    EXPECT_EQ(ReadBe32(reply, 8), 1);

    // After the first closes silently, the same account logs in again (once the simulator has
    // seen the close: until then a login is a second one).
    first.close();
    second.close();
    // Each try opens a fresh connection, and the check passes once a try gets result 0. Earlier
    // tries may still get result 1 while the closes are not yet seen.
    EXPECT_TRUE(test::PollUntil("a new login of the account accepted", [&] {
        Conn third(sim.host(), sim.loginPort());
        third.sendAll(LoginRequest("testuser", "testpass"));
        reply = third.recvExact(32);
        return reply.size() == 32u && ReadBe32(reply, 8) == 0;
    }));

    auto requests = sim.logEntries("login", "request");
    // At least four requests: the first, the wrong, the second, and one or more tries of the
    // third. requests[0] must match the first login byte for byte.
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(FromHex(requests[0]["hex"].asString()), LoginRequest("testuser", "testpass"));
    EXPECT_EQ(requests[0]["id"].asString(), "testuser");
}

// Send run: the 48-byte check reply, records logged by field, SendResult on the login
// connection with the count; without a login the check is refused with result 1.
TEST(sim_send, RunEndsWithSendResultOnTheLoginConnection) {
    SimProcess sim;
    {
        Conn s(sim.host(), sim.sendPort());
        s.sendAll(CheckRequest(0, "testuser", 1, 100));
        std::string reply = s.recvExact(48);
        ASSERT_EQ(reply.size(), 48u);
        // Without a login the check reply carries result 1 at offset 8.
        EXPECT_EQ(ReadBe32(reply, 8), 1);
    }

    Conn login(sim.host(), sim.loginPort());
    login.sendAll(LoginRequest("testuser", "testpass"));
    ASSERT_EQ(login.recvExact(32).size(), 32u);

    Conn s(sim.host(), sim.sendPort());
    s.sendAll(CheckRequest(0, "testuser", 2, 300));
    std::string reply = s.recvExact(48);
    ASSERT_EQ(reply.size(), 48u);
    // Layout: 12-byte header (type 4, length 40, result 0), a 4-byte "OK", a 24-byte time text and
    // an 8-byte field: 12 + 4 + 24 + 8 = 48.
    EXPECT_EQ(reply.substr(0, 12), Be32(4) + Be32(40) + Be32(0));
    EXPECT_EQ(reply.substr(12, 4), Padded("OK", 4));
    // Going through c_str() stops at the first NUL, which drops the padding after the time text.
    std::string t2 = reply.substr(16, 24).c_str();
    EXPECT_TRUE(std::regex_match(t2, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << t2;
    std::string t3 = reply.substr(40, 8).c_str();
    EXPECT_FALSE(t3.empty());

    // Both records go in one send. Closing the send connection ends the run, and the result then
    // arrives on the login connection.
    s.sendAll(SmsRecord("testuser", "01012345678", t2) +
              SmsRecord("testuser", "010-1111-2222", t2));
    s.close();
    // SendResult is type 7, length 8, result 1 and the record count 2: 16 bytes.
    EXPECT_EQ(login.recvExact(16), Be32(7) + Be32(8) + Be32(1) + Be32(2));

    auto records = sim.logEntries("send", "record");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["field_count"].asInt(), 12);
    EXPECT_TRUE(records[1]["valid"].asBool());
    // The second record's phone number is logged with its hyphens intact.
    EXPECT_EQ(FromHex(records[1]["fields_hex"][1].asString()), "010-1111-2222");
    auto checks = sim.logEntries("send", "check");
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[1]["count"].asInt(), 2);
    EXPECT_EQ(checks[1]["estimate"].asInt(), 300);
    // The logged reply is the same 48 bytes the client received.
    EXPECT_EQ(FromHex(checks[1]["reply_hex"].asString()), reply);
}

// A record with the wrong field count makes the run fail: SendResult with another status.
TEST(sim_send, BadRecordGivesAFailedSendResult) {
    SimProcess sim;
    Conn login(sim.host(), sim.loginPort());
    login.sendAll(LoginRequest("testuser", "testpass"));
    ASSERT_EQ(login.recvExact(32).size(), 32u);
    Conn s(sim.host(), sim.sendPort());
    // Kind 1 wants 13 fields per record, so the 12-field record below is counted invalid.
    s.sendAll(CheckRequest(1, "testuser", 1, 100));  // LMS wants 13 fields
    ASSERT_EQ(s.recvExact(48).size(), 48u);
    s.sendAll(SmsRecord("testuser", "01012345678", "x"));
    s.close();
    std::string result = login.recvExact(16);
    ASSERT_EQ(result.size(), 16u);
    EXPECT_EQ(ReadBe32(result, 0), 7);
    // A message of type 7 still arrives, but its result at offset 8 is not the success value 1.
    EXPECT_NE(ReadBe32(result, 8), 1);
    auto records = sim.logEntries("send", "record");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0]["valid"].asBool());
}

// Pages: the balance page, and posts that change what later reads return (Korean as raw CP949).
TEST(sim_web, PostsChangeStateSeenByLaterReads) {
    SimProcess sim;
    HttpReply balance =
        Http(sim.host(), sim.webPort(), "GET", "ClientStatview.jsp?mode=stat_acc&cid=testuser");
    EXPECT_EQ(balance.status, 200);
    EXPECT_EQ(balance.body, "12,000,000|20|50|200|600000|240000|60000");

    HttpReply callbacks =
        Http(sim.host(), sim.webPort(), "GET", "/Rcvcallbackview.jsp?mode=stat_acc&cid=testuser");
    EXPECT_EQ(callbacks.body, "0212345678|01011112222|0317654321");
    // Deleting one callback number makes the next read return the list without it.
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET",
                   "/delcallback.jsp?mode=stat_acc&cid=testuser&callback=01011112222")
                  .status,
              200);
    callbacks =
        Http(sim.host(), sim.webPort(), "GET", "/Rcvcallbackview.jsp?mode=stat_acc&cid=testuser");
    EXPECT_EQ(callbacks.body, "0212345678|0317654321");

    const std::string family = "\xb0\xa1\xc1\xb7";  // "가족" in CP949
    EXPECT_EQ(
        Post(sim, "/setaddrgroup.jsp", Multipart({{"m_id", "testuser"}, {"groupname", family}}))
            .status,
        200);
    HttpReply groups = Http(sim.host(), sim.webPort(), "GET", "/getaddrgroup.jsp?cid=testuser");
    EXPECT_NE(groups.body.find("\"grpname\":\"" + family + "\""), std::string::npos) << groups.body;
    EXPECT_EQ(groups.body.find("\\u"), std::string::npos);
    Json::Value parsed;
    Json::Reader reader;
    ASSERT_TRUE(reader.parse(groups.body, parsed));
    // Four groups are listed after the post, and each idx is a JSON string rather than a number.
    EXPECT_EQ(parsed["testuser"].size(), 4u);
    EXPECT_TRUE(parsed["testuser"][0]["idx"].isString());

    // The saved-message escaping is undone; a percent-encoded cid is decoded.
    EXPECT_EQ(Post(sim, "/setsmsmsg.jsp", Multipart({{"m_id", "testuser"}, {"data", "a\\\\b\\'c"}}))
                  .status,
              200);
    // %75 decodes to 'u', so the cid reads as testuser.
    HttpReply sms = Http(sim.host(), sim.webPort(), "GET", "/getsmsmsg.jsp?cid=test%75ser");
    EXPECT_NE(sms.body.find("\"msg\":\"a\\\\b'c\""), std::string::npos) << sms.body;

    auto posts = sim.logEntries("http", "request");
    bool seen = false;
    for (const auto& e : posts) {
        // Logged paths have no leading slash. form[1] is the second posted field, groupname.
        if (e["method"].asString() == "POST" && e["path"].asString() == "setaddrgroup.jsp") {
            seen = true;
            EXPECT_EQ(FromHex(e["form"][1]["value_hex"].asString()), family);
        }
    }
    EXPECT_TRUE(seen);
}

// A generated address book replaces the user's own: its groups in order, its entries dealt over
// them in turn, Korean texts in CP949, every phone number once; the list pages serve it whole.
TEST(sim_web, AGeneratedAddressBookIsServedWhole) {
    SimProcess sim;
    // The control page answers "ok\n" once the generated book replaces testuser's own.
    EXPECT_EQ(sim.control("addrbook?id=testuser&groups=3&entries=7"), "ok\n");
    Json::Reader reader;
    Json::Value groups;
    ASSERT_TRUE(reader.parse(
        Http(sim.host(), sim.webPort(), "GET", "/getaddrgroup.jsp?cid=testuser").body, groups));
    ASSERT_EQ(groups["testuser"].size(), 3u);
    const std::string first =
        "\xb1\xd7\xb7\xec"
        "01";  // "그룹01" in CP949
    EXPECT_EQ(groups["testuser"][0]["grpname"].asString(), first);
    Json::Value entries;
    ASSERT_TRUE(reader.parse(
        Http(sim.host(), sim.webPort(), "GET", "/getaddrdata.jsp?cid=testuser").body, entries));
    const Json::Value& list = entries["testuser"];
    ASSERT_EQ(list.size(), 7u);
    std::set<std::string> numbers;
    for (Json::Value::ArrayIndex n = 0; n < list.size(); ++n) {
        SCOPED_TRACE(n);
        // Entries are dealt over the groups in turn: entry n is in group n % 3, so entry 4 is in
        // group 1.
        EXPECT_EQ(list[n]["groupname"].asString(), groups["testuser"][n % 3]["grpname"].asString());
        numbers.insert(list[n]["hpno"].asString());
        // "홍길동" in CP949, then the entry's number.
        EXPECT_EQ(list[n]["name"].asString().rfind("\xc8\xab\xb1\xe6\xb5\xbf", 0), 0u);
        EXPECT_FALSE(list[n]["etc"].asString().empty());
        EXPECT_FALSE(list[n]["credate"].asString().empty());
        EXPECT_FALSE(list[n]["idx"].asString().empty());
    }
    // Seven distinct numbers in the set means no phone number was used twice.
    EXPECT_EQ(numbers.size(), 7u);

    // No groups: no entries either; another user's book stays as it was.
    EXPECT_EQ(sim.control("addrbook?id=other&groups=0&entries=5"), "ok\n");
    // With zero groups, the five requested entries are not made and the list is empty.
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "/getaddrdata.jsp?cid=other").body,
              "{\"other\":[]}\n");
    // The other user's generation leaves testuser's seven entries in place.
    EXPECT_EQ(sim.state()["users"]["testuser"]["entries"].size(), 7u);
}

// Pictures: a saved MMS stores its file under the posted name, lists it and serves it from
// fileSave/; a hostile file name is only a key, never a path.
TEST(sim_web, UploadedPicturesAreServedByName) {
    SimProcess sim;
    // The explicit length keeps the embedded NUL, which would otherwise end the string.
    const std::string jpeg("\xff\xd8\xff\xe0picture\0bytes\xff\xd9", 18);
    const std::string name = "testuser_20240601000000_1.jpg";
    // Built by hand because Multipart cannot add a filename or a per-part Content-Type. img2
    // carries a name with "../" parts.
    std::string body =
        "----XJ-MPFD-BOUNDARY\r\nContent-Disposition: form-data; name=\"m_id\"\r\n\r\ntestuser\r\n"
        "----XJ-MPFD-BOUNDARY\r\nContent-Disposition: form-data; name=\"title\"\r\n\r\nt\r\n"
        "----XJ-MPFD-BOUNDARY\r\nContent-Disposition: form-data; name=\"data\"\r\n\r\nb\r\n"
        "----XJ-MPFD-BOUNDARY\r\nContent-Disposition: form-data; name=\"img1\"; filename=\"" +
        name + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + jpeg +
        "\r\n"
        "----XJ-MPFD-BOUNDARY\r\nContent-Disposition: form-data; name=\"img2\"; "
        "filename=\"../../escape.jpg\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
        jpeg + "\r\n----XJ-MPFD-BOUNDARY--\r\n";
    ASSERT_EQ(Post(sim, "/setmmsmsg.jsp", body).status, 200);

    HttpReply list = Http(sim.host(), sim.webPort(), "GET", "/getmmsmsg.jsp?cid=testuser");
    EXPECT_NE(list.body.find("\"img1\":\"" + name + "\""), std::string::npos) << list.body;
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "/fileSave/" + name).body, jpeg);
    // The percent-encoded "../" name fetches the second picture as a key. The walk below checks
    // that no file named escape.jpg was written anywhere under the simulator's folder.
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "/fileSave/..%2F..%2Fescape.jpg").body, jpeg);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sim.folder())) {
        EXPECT_NE(entry.path().filename(), "escape.jpg");
    }
    // An unknown name is 404, while the seeded picture under "maps/" is served.
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "/fileSave/missing.jpg").status, 404);
    // A seeded picture in a sub-folder name.
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "/fileSave/maps/testuser_map.jpg").status,
              200);
}

// Faults: 404 at the second request to a page (set at run time), a check reply split 8 + 40,
// and a login result override from the command line.
TEST(sim_faults, StatusSplitAndLoginOverride) {
    SimOptions options;
    // These faults are given at start; check_split and check_result apply to the send server and
    // login_result to the login server.
    options.faults = {"login_result=3", "check_split=8,40@300", "check_result=0"};
    SimProcess sim(options);
    // "http404=delsmsmsg.jsp:2" fails only the second request to that page: idx 1 is 200, idx 2 is
    // 404, idx 3 is 200.
    sim.control("fault?set=" + PercentEncode("http404=delsmsmsg.jsp:2"));
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "delsmsmsg.jsp?cid=testuser&idx=1").status,
              200);
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "delsmsmsg.jsp?cid=testuser&idx=2").status,
              404);
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "delsmsmsg.jsp?cid=testuser&idx=3").status,
              200);
    // "*" applies the 500 to every page. Clearing the http_status key removes it, and the next
    // read is 200 again.
    sim.control("fault?set=" + PercentEncode("http500=*"));
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "getsmsmsg.jsp?cid=testuser").status, 500);
    sim.control("fault?clear=http_status");
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "getsmsmsg.jsp?cid=testuser").status, 200);
    // Only the second delete hit the fault: idx 2 is still there.
    Json::Value state = sim.state();
    // The deletes of idx 1 and 3 took effect and the 404'd one did not, so exactly idx 2 remains.
    ASSERT_EQ(state["users"]["testuser"]["sms"].size(), 1u);
    EXPECT_EQ(state["users"]["testuser"]["sms"][0]["idx"].asString(), "2");

    Conn login(sim.host(), sim.loginPort());
    login.sendAll(LoginRequest("testuser", "testpass"));
    std::string reply = login.recvExact(32);
    ASSERT_EQ(reply.size(), 32u);
    // The override replaces the result a correct password would give with 3.
    EXPECT_EQ(ReadBe32(reply, 8), 3);

    Conn s(sim.host(), sim.sendPort());
    s.sendAll(CheckRequest(0, "testuser", 1, 10));
    // recvOnce returns only the first 8 bytes of the split reply. The remaining 40 come in a later
    // read, and together they start with type 4.
    std::string part = s.recvOnce();
    EXPECT_EQ(part.size(), 8u);
    std::string rest = s.recvExact(40);
    EXPECT_EQ(rest.size(), 40u);
    EXPECT_EQ(ReadBe32(part + rest, 0), 4);
}

// Refusing a server stops its listener; clearing the fault listens again on the same port. Both
// are in force once the control page has answered.
TEST(sim_faults, RefuseStopsListening) {
    SimProcess sim;
    sim.control("fault?set=" + PercentEncode("refuse=login"));
    // The temporary Conn is destroyed at the end of the statement, so each probe closes its socket
    // at once.
    EXPECT_FALSE(Conn(sim.host(), sim.loginPort()).ok());
    sim.control("fault?clear=refuse");
    EXPECT_TRUE(Conn(sim.host(), sim.loginPort()).ok());
}

// Update host: the gateway reply, the download and its signature, the refusal.
TEST(sim_update, GatewayDownloadAndSignature) {
    SimProcess sim;
    const std::string exe = sim.folder() + "/client.bin";
    const std::string sig = sim.folder() + "/client.sig";
    // The explicit length of 20 keeps the embedded NUL; the gateway reports this size after the
    // version, as "1.0.6|20".
    std::ofstream(exe, std::ios::binary) << std::string(
        "\x7f"
        "ELF-client-bytes\0\x01",
        20);
    std::ofstream(sig, std::ios::binary) << std::string(64, '\x5a');
    sim.control("update?version=1.0.6&exe_path=" + PercentEncode(exe) +
                "&sig_path=" + PercentEncode(sig));

    // The gateway, the download and the signature are served only on the update port; the same
    // path on the web port is 404.
    HttpReply gateway = Http(sim.host(), sim.updatePort(), "GET", "/DezedorOzozAduzizuzerod.asp");
    EXPECT_EQ(gateway.status, 200);
    EXPECT_EQ(gateway.body, "1.0.6|20");
    HttpReply download = Http(sim.host(), sim.updatePort(), "GET", "/nologo/pellora.exe");
    EXPECT_EQ(download.body, std::string("\x7f"
                                         "ELF-client-bytes\0\x01",
                                         20));
    EXPECT_EQ(Http(sim.host(), sim.updatePort(), "GET", "/nologo/pellora.exe.sig").body,
              std::string(64, '\x5a'));
    // The web server does not serve the update host's pages.
    EXPECT_EQ(Http(sim.host(), sim.webPort(), "GET", "/nologo/pellora.exe").status, 404);

    // With version 0 the gateway body is just "0".
    sim.control("update?version=0");
    EXPECT_EQ(Http(sim.host(), sim.updatePort(), "GET", "DezedorOzozAduzizuzerod.asp").body, "0");
    auto requests = sim.logEntries("update", "request");
    // Four update-port requests: gateway, download, signature and the second gateway. The web-port
    // request is not among them, and paths are logged without a leading slash.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0]["path"].asString(), "DezedorOzozAduzizuzerod.asp");
}

// Writes the service refuses: each is answered 400, logged as a violation naming why, and
// changes nothing; the client's own layout is taken.
TEST(sim_checks, RefusesWritesTheServerWouldRefuse) {
    SimProcess sim;
    // Declares that refusals are expected, so the violations below do not fail this test.
    sim.expectViolations();
    const std::string kim = "\xb1\xe8";  // "김" in CP949
    const std::string good = EntryData("testuser", "\"01099998888\"", kim);
    ASSERT_EQ(Post(sim, "/setaddrdata.jsp",
                   Multipart({{"m_id", "testuser"}, {"groupname", "customers"}, {"data", good}}))
                  .status,
              200);
    ASSERT_TRUE(sim.violations().empty());
    // Snapshot of testuser's state after the one accepted write; every refused case must leave it
    // equal.
    const Json::Value before = sim.state()["users"]["testuser"];

    // One refused request. `why` only has to appear somewhere in the logged reason.
    struct Case {
        const char* name;
        std::string path;
        std::string body;  // empty: a GET of path
        std::string contentType;
        const char* why;  // part of the logged reason
    };
    const std::string mp = "multipart/form-data; boundary=--XJ-MPFD-BOUNDARY";
    const Case cases[] = {
        {"u-escaped Korean", "/setaddrdata.jsp",
         Multipart({{"m_id", "testuser"},
                    {"groupname", "customers"},
                    {"data", EntryData("testuser", "\"010\"", "\\uae40")}}),
         mp, "\\u escapes"},
        {"another JSON layout", "/setaddrdata.jsp",
         Multipart({{"m_id", "testuser"},
                    {"groupname", "customers"},
                    {"data", "{\"testuser\":[{\"etc\":\"\",\"hpno\":\"010\",\"name\":\"k\"}]}\n"}}),
         mp, "laid out"},
        {"number as phone number", "/setaddrdata.jsp",
         Multipart({{"m_id", "testuser"},
                    {"groupname", "customers"},
                    {"data", EntryData("testuser", "1012345678", "k")}}),
         mp, "not a string"},
        {"unknown member id", "/setsmsmsg.jsp", Multipart({{"m_id", "nobody"}, {"data", "hello"}}),
         mp, "known account"},
        {"missing groupname", "/setaddrgroup.jsp", Multipart({{"m_id", "testuser"}}), mp,
         "fields are"},
        {"url-encoded form", "/setsmsmsg.jsp", "m_id=testuser&data=hello",
         "application/x-www-form-urlencoded", "Content-Type"},
        {"another boundary", "/setsmsmsg.jsp",
         "--b\r\nContent-Disposition: form-data; name=\"m_id\"\r\n\r\ntestuser\r\n--b--\r\n",
         "multipart/form-data; boundary=b", "Content-Type"},
        {"post to a missing group", "/setaddrdata.jsp",
         Multipart({{"m_id", "testuser"}, {"groupname", "nogroup"}, {"data", good}}), mp,
         "names no group"},
        {"UTF-8 text", "/setsmsmsg.jsp",
         Multipart({{"m_id", "testuser"}, {"data", "\xec\x95\x88\xeb\x85\x95"}}), mp, "UTF-8"},
        {"fields out of order", "/setlmsmsg.jsp",
         Multipart({{"m_id", "testuser"}, {"data", "b"}, {"title", "t"}}), mp, "fields are"},
        {"delete for an unknown account", "/delsmsmsg.jsp?cid=nobody&idx=1", "", "",
         "known account"},
    };
    // Counts the cases run so far; each case must add exactly one violation, neither zero nor two.
    size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty body selects a GET of the path, as in the delete case, whose query string
        // carries the parameters.
        HttpReply r = c.body.empty() ? Http(sim.host(), sim.webPort(), "GET", c.path)
                                     : Post(sim, c.path, c.body, c.contentType);
        EXPECT_EQ(r.status, 400);
        auto violations = sim.violations();
        ASSERT_EQ(violations.size(), ++expected);
        EXPECT_NE(violations.back()["why"].asString().find(c.why), std::string::npos)
            << violations.back()["why"].asString();
    }
    // All refusals together changed nothing in testuser's state.
    EXPECT_EQ(sim.state()["users"]["testuser"], before);
    EXPECT_EQ(sim.logEntries("http", "violation").size(), expected);
}

// A refused write fails the test that caused it, naming the page and the reason; a test that
// declared it expects refusals is not failed.
TEST(sim_checks, ARefusedWriteFailsTheTestUnlessExpected) {
    // The block must produce a nonfatal gtest failure whose message contains the method, the page
    // without its slash and the reason.
    EXPECT_NONFATAL_FAILURE(
        {
            SimProcess sim;
            Post(sim, "/setsmsmsg.jsp", Multipart({{"m_id", "nobody"}, {"data", "x"}}));
        },
        "POST setsmsmsg.jsp: m_id is not a known account");
    // The same refused post with expectViolations declared gets 400 and one logged violation,
    // without failing the test.
    SimProcess sim;
    sim.expectViolations();
    EXPECT_EQ(Post(sim, "/setsmsmsg.jsp", Multipart({{"m_id", "nobody"}, {"data", "x"}})).status,
              400);
    EXPECT_EQ(sim.violations().size(), 1u);
}

// Returns only the body of a GET on the web port; the status is dropped.
std::string Body(const SimProcess& sim, const std::string& target) {
    return Http(sim.host(), sim.webPort(), "GET", target).body;
}

// Reply faults: valid JSON of the wrong shape, \u-escaped lists, a page over the client's cap,
// and a reply that stalls half way.
TEST(sim_faults, ShapesEscapesOversizeAndStall) {
    SimProcess sim;
    Json::Reader reader;
    // Each row pairs a wrong-shape fault name with a check that is true only for a reply of that
    // shape.
    const struct {
        const char* shape;
        bool (*wrong)(const Json::Value&);
    } shapes[] = {
        {"root_array", [](const Json::Value& v) { return v.isArray(); }},
        {"id_object", [](const Json::Value& v) { return v["testuser"].isObject(); }},
        {"entry_text", [](const Json::Value& v) { return v["testuser"][0].isString(); }},
        {"number_members", [](const Json::Value& v) { return v["testuser"][0]["idx"].isInt(); }},
        {"missing_members",
         [](const Json::Value& v) { return !v["testuser"][0].isMember("grpname"); }},
    };
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.shape);
        // The fault value is shape:page, percent-encoded because it is passed in a query string.
        sim.control("fault?set=" + PercentEncode(std::string("http_wrong_shape=") + s.shape +
                                                 ":getaddrgroup.jsp"));
        Json::Value v;
        ASSERT_TRUE(reader.parse(Body(sim, "getaddrgroup.jsp?cid=testuser"), v));
        EXPECT_TRUE(s.wrong(v));
        // Cleared on each pass so one shape does not stack on the next.
        sim.control("fault?clear=http_wrong_shape");
    }

    sim.control("fault?set=http_uescape");
    const std::string escaped = Body(sim, "getaddrgroup.jsp?cid=testuser");
    EXPECT_NE(escaped.find("\\uce5c\\uad6c"), std::string::npos) << escaped;  // "친구"
    for (unsigned char c : escaped) EXPECT_LT(c, 0x80);
    sim.control("fault?clear=all");

    sim.control("fault?set=http_oversize=Rcvcallbackview.jsp");
    const std::string big = Body(sim, "Rcvcallbackview.jsp?mode=stat_acc&cid=testuser");
    // The oversized reply is over 1 MiB and still starts with the first real callback number.
    EXPECT_GT(big.size(), size_t{1} << 20);
    EXPECT_EQ(big.substr(0, 11), "0212345678|");
    sim.control("fault?clear=all");

    sim.control("fault?set=http_stall=getsmsmsg.jsp");
    Conn c(sim.host(), sim.webPort());
    // No "Connection: close" is sent; recvAll's 1500ms limit ends the read after the stall.
    c.sendAll("GET getsmsmsg.jsp?cid=testuser HTTP/1.1\r\nHost: x\r\n\r\n");
    std::string got = c.recvAll(1500ms);
    const auto end = got.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos);
    // The 16 skipped characters are "Content-Length: ". The body that arrived must be half the
    // declared length: declared 100 means 50 bytes after the blank line.
    const size_t declared = std::stoul(got.substr(got.find("Content-Length: ") + 16));
    EXPECT_EQ(got.size() - end - 4, declared / 2);
}

// A held reply: the request is read and logged at once and its reply held; the control pages
// answer meanwhile, and the held reply then comes whole.
TEST(sim_faults, AHeldReplyComesAfterTheControlPagesAnswer) {
    SimProcess sim;
    // Holds web replies for 6000, while the request is still read and logged at once.
    sim.control("fault?set=" + PercentEncode("http_delay=6000"));
    Conn c(sim.host(), sim.webPort());
    c.sendAll(
        "GET /ClientStatview.jsp?mode=stat_acc&cid=testuser HTTP/1.1\r\nHost: x\r\n"
        "Connection: close\r\n\r\n");
    // Seeing the log entry shows the request was read while its reply is held.
    ASSERT_TRUE(PollUntil("the held request logged", [&] {
        for (const Json::Value& e : sim.logEntries("http", "request")) {
            if (e["path"].asString() == "ClientStatview.jsp") return true;
        }
        return false;
    }));
    // The control page answers while the reply is held, and lists http_delay among the active
    // faults.
    EXPECT_NE(sim.control("faults").find("http_delay"), std::string::npos);
    // A 0ms poll returns at once; an empty result means nothing has been sent yet.
    EXPECT_EQ(c.recvOnce(0ms), "") << "the reply was not held";
    // 30s is long enough to outlast the hold and read the reply until the server closes.
    const std::string reply = c.recvAll(30s);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
    EXPECT_NE(reply.find("\r\n\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pellora::test
