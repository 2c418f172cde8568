/*
 * Checks that WxTitleSink puts a new title on a frame and, with PELLORA_UI_TRACE naming a file,
 * that the trace holds two JSON lines: the shown window under its opening title, then the title
 * the sink set.
 */
#include "platform/wx/wx_title_sink.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/wx/wx_window_trace.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace pellora {
namespace {

TEST(WxTitleSink, SetsTheTitleAndTracesIt) {
    test::TempFolder dir;
    const std::string trace = dir / "trace.jsonl";
    test::ScopedEnv on("PELLORA_UI_TRACE", trace);
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("로그인"));
    // Traced before the sink changes anything, so the first trace line names the window by its
    // opening title, 로그인.
    TraceShownWindow(frame);
    WxTitleSink sink(frame);
    sink.SetTitle("Pellora2 - [홍길동] Ver - 1.0.6");
    EXPECT_EQ(frame->GetTitle().utf8_string(), "Pellora2 - [홍길동] Ver - 1.0.6");
    delete frame;
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"window": "로그인"})",
                                               R"({"title": "Pellora2 - [홍길동] Ver - 1.0.6"})"}));
}

}  // namespace
}  // namespace pellora
