/*
 * Tests the UI trace, which appends one JSON object per line to the file named by PELLORA_UI_TRACE
 * and writes nothing when that variable is unset. JsonQuote builds the quoted strings, lines
 * written by many threads stay whole, and the recording message box service both answers from a
 * script and traces each box.
 */
#include "platform/ui_trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/recording_message_box_service.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

using test::ReadAll;
using test::ScopedEnv;
using test::TempFolder;

// Splits on newlines; a final newline adds no empty line, so the count equals the number of
// records.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(UiTrace, JsonQuote) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"l1\r\nl2\t", "\"l1\\r\\nl2\\t\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"프로그램이 이미 실행중입니다.", "\"프로그램이 이미 실행중입니다.\""},
        {"😀", "\"😀\""},
        {"a\xB0\xA1z", "\"a\\ufffd\\ufffdz\""},  // bytes that are not UTF-8
        {"\xE2\x82", "\"\\ufffd\\ufffd\""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui_trace::JsonQuote(c.in), c.out) << c.in;
}

TEST(UiTrace, WritesOnlyWhenAFileIsNamed) {
    TempFolder dir;
    const std::string file = dir / "trace.jsonl";
    {
        ScopedEnv off("PELLORA_UI_TRACE", std::nullopt);
        ui_trace::Title("x");
        ui_trace::Box(BoxRequest{});
    }
    EXPECT_FALSE(std::filesystem::exists(file));

    ScopedEnv on("PELLORA_UI_TRACE", file);
    BoxRequest box;
    box.text = "종료하시겠습니까?";
    box.icon = BoxIcon::Error;
    box.buttons = BoxButtons::YesNo;
    box.owner = "frame";
    ui_trace::Box(box);
    // A default box shows the fallback fields, icon "none" and owner "free". Both lines carry the
    // same caption though none was set, and no line records the buttons.
    BoxRequest plain;
    plain.text = "프로그램이 이미 실행중입니다.";
    ui_trace::Box(plain);
    ui_trace::Title("Pellora2 Ver - 1.0.6");
    ui_trace::Window("로그인");
    ui_trace::Event("login", "sent \"x\"");
    EXPECT_EQ(
        Lines(ReadAll(file)),
        (std::vector<std::string>{
            R"({"box": "종료하시겠습니까?", "caption": "알림", "icon": "error", "owner": "frame"})",
            R"({"box": "프로그램이 이미 실행중입니다.", "caption": "알림", "icon": "none", "owner": "free"})",
            R"({"title": "Pellora2 Ver - 1.0.6"})",
            R"({"window": "로그인"})",
            R"({"event": "login", "detail": "sent \"x\""})",
        }));
}

TEST(UiTrace, LinesOfManyThreadsNeverMix) {
    TempFolder dir;
    const std::string file = dir / "trace.jsonl";
    ScopedEnv on("PELLORA_UI_TRACE", file);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) ui_trace::Title(std::string(200, 'a' + t));
        });
    }
    for (auto& th : threads) th.join();
    const auto lines = Lines(ReadAll(file));
    ASSERT_EQ(lines.size(), 400u);
    for (const auto& l : lines) {
        SCOPED_TRACE(l);
        // Each line is the 13 characters of an empty title object plus 200 letters, 213 in all.
        // The title starts at index 11, so 200 equal letters end at 211, where the closing quote
        // sits; a line mixed from two threads would fail one of these checks.
        ASSERT_EQ(l.size(), std::string(R"({"title": ""})").size() + 200);
        EXPECT_EQ(l.find_first_not_of(l[11], 11), 211u);
    }
}

TEST(BoxIconName, Names) {
    EXPECT_STREQ(BoxIconName(BoxIcon::None), "none");
    EXPECT_STREQ(BoxIconName(BoxIcon::Error), "error");
    EXPECT_STREQ(BoxIconName(BoxIcon::Warning), "warning");
    EXPECT_STREQ(BoxIconName(BoxIcon::Information), "information");
    EXPECT_STREQ(BoxIconName(BoxIcon::Question), "question");
}

TEST(RecordingMessageBoxService, RecordsTracesAndAnswers) {
    TempFolder dir;
    const std::string file = dir / "trace.jsonl";
    ScopedEnv on("PELLORA_UI_TRACE", file);
    RecordingMessageBoxService boxes;
    BoxRequest yesNo;
    yesNo.text = "q";
    yesNo.buttons = BoxButtons::YesNo;
    BoxRequest ok;
    ok.text = "i";
    BoxRequest okCancel;
    okCancel.buttons = BoxButtons::OkCancel;
    // Scripted answers are used in order, one per Show. Once they run out, each box gets its
    // default button, which is Ok for OkCancel.
    boxes.Answer(BoxResult::No);
    boxes.Answer(BoxResult::Cancel);
    EXPECT_EQ(boxes.Show(yesNo), BoxResult::No);
    EXPECT_EQ(boxes.Show(okCancel), BoxResult::Cancel);
    // Unscripted: the default button.
    EXPECT_EQ(boxes.Show(yesNo), BoxResult::Yes);
    EXPECT_EQ(boxes.Show(ok), BoxResult::Ok);
    EXPECT_EQ(boxes.Show(okCancel), BoxResult::Ok);
    // All five boxes are recorded in the order shown, index 3 being the Ok box, and each one also
    // wrote one trace line.
    ASSERT_EQ(boxes.Boxes().size(), 5u);
    EXPECT_EQ(boxes.Boxes()[3].text, "i");
    EXPECT_EQ(Lines(ReadAll(file)).size(), 5u);
    boxes.Clear();
    EXPECT_TRUE(boxes.Boxes().empty());
}

}  // namespace
}  // namespace pellora
