// Where the windows placed relative to the main window land on the desktops users run: the
// installed client, started through the updater, on a display of its own under each window
// manager the machine has; every position is read from the X server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "client_session.h"
#include "desktop_story.h"
#include "tests/support/scoped_env.h"
#include "updater_run.h"
#include "x_input.h"
#include "x_windows.h"

namespace pellora::test {
namespace {

constexpr const char* kLmsEditor = ":::: LMS 문자 편집창";
constexpr const char* kMmsEditor = ":::: MMS 문자 편집창";
constexpr const char* kNotice = "공지사항";
constexpr const char* kPalette = "특수문자 입력창";

// Control ids of the main window.
constexpr int kToolBar = 19392;
constexpr int kMainView = 19648;
constexpr int kNoticeButton = 12780;
constexpr int kLmsRadio = 1055;
constexpr int kMmsRadio = 1057;
constexpr int kSpecialChar = 1051;
constexpr int kCallbackManage = 1049;

std::string Text(const ScreenRect& r) {
    std::ostringstream out;
    out << "[" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "]";
    return out.str();
}

class Placement : public DesktopStory {
  protected:
    bool ClickControl(const std::string& caption, int id) {
        const std::optional<TracedControl> control = ReadyControl(caption, id);
        const ScopedEnv input = InputDisplay();
        return control && ClickIn(control->rect);
    }

    /// The window where the server has it, once it is viewable and its trace says the same
    /// (the trace's rectangles are the server's, not the ones asked for).
    std::optional<XPlace> Placed(const std::string& caption) {
        const std::optional<WindowPlace> placed = WaitPlaced(caption);
        if (!placed) return std::nullopt;
        return placed->server;
    }

    /// Waits until the window's outer top-left corner lies at (x, y) on the server.
    bool LandsAt(const std::string& caption, int x, int y) {
        std::optional<XPlace> place;
        const bool landed = WaitFor(
            "\"" + caption + "\" at (" + std::to_string(x) + ", " + std::to_string(y) + ")", [&] {
                place = FindXWindow(caption);
                return place && place->outer.x == x && place->outer.y == y;
            });
        if (!landed) ADD_FAILURE() << "it lies at " << (place ? Text(place->outer) : "none");
        return landed;
    }

    /// Moves the main window by (dx, dy) as a user does: dragging its title bar, or without a
    /// window manager (no title bar), by a move of the window itself.
    bool MoveFrame(const XPlace& frame, int dx, int dy) {
        const ScopedEnv input = InputDisplay();
        std::vector<std::string> command{"/usr/bin/xdotool"};
        if (frame.top == 0) {
            command.insert(command.end(), {"windowmove", std::to_string(frame.window),
                                           std::to_string(frame.outer.x + dx),
                                           std::to_string(frame.outer.y + dy)});
        } else {
            const int x = frame.outer.x + frame.outer.width / 3;
            const int y = frame.outer.y + frame.top / 2;
            command.insert(command.end(), {"mousemove",
                                           "--sync",
                                           std::to_string(x),
                                           std::to_string(y),
                                           "mousedown",
                                           "1",
                                           "sleep",
                                           "0.2",
                                           "mousemove",
                                           "--sync",
                                           std::to_string(x + dx / 2),
                                           std::to_string(y + dy / 2),
                                           "sleep",
                                           "0.2",
                                           "mousemove",
                                           "--sync",
                                           std::to_string(x + dx),
                                           std::to_string(y + dy),
                                           "sleep",
                                           "0.2",
                                           "mouseup",
                                           "1"});
        }
        const UpdaterExit done = RunCommand(command, "/", {}, std::chrono::seconds(20));
        return done.finished && done.exitCode == 0;
    }

    /// The main window where the server has it, with room at its right for a docked editor.
    std::optional<XPlace> FrameWithRoom() {
        std::optional<XPlace> frame = Placed(kMainWindow);
        if (!frame || CompositorPlaces()) return frame;
        if (frame->outer.x != 0 || frame->outer.y != 0) {
            if (!MoveFrame(*frame, -frame->outer.x, -frame->outer.y)) return std::nullopt;
            if (!LandsAt(kMainWindow, 0, 0)) return std::nullopt;
            frame = Placed(kMainWindow);
        }
        return frame;
    }

    /// Says where the compositor put window, against where the program asked for it.
    void Report(const std::string& what, const XPlace& window, int x, int y) {
        std::cout << DesktopName(GetParam()) << ": " << what << " at " << Text(window.outer)
                  << ", asked for (" << x << ", " << y << ")\n";
    }

    void CheckDockedEditor(int radio, const std::string& editor);
    void CheckAtCornerOf(int anchor, int button, const std::string& window);
};

// The editor that the radio button opens: docked at the frame's right edge, top aligned, and
// still there after the frame was dragged elsewhere.
void Placement::CheckDockedEditor(int radio, const std::string& editor) {
    std::optional<XPlace> frame = FrameWithRoom();
    ASSERT_TRUE(frame);
    ASSERT_TRUE(ClickControl(kMainWindow, radio));
    const std::optional<XPlace> docked = Placed(editor);
    ASSERT_TRUE(docked);
    if (CompositorPlaces()) {
        Report(editor, *docked, frame->outer.x + frame->outer.width, frame->outer.y);
        return;
    }
    EXPECT_TRUE(LandsAt(editor, frame->outer.x + frame->outer.width, frame->outer.y));

    ASSERT_TRUE(MoveFrame(*frame, 40, 30));
    ASSERT_TRUE(LandsAt(kMainWindow, frame->outer.x + 40, frame->outer.y + 30));
    frame = Placed(kMainWindow);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(LandsAt(editor, frame->outer.x + frame->outer.width, frame->outer.y));
    ASSERT_TRUE(Placed(editor));
}

TEST_P(Placement, LmsEditorSitsAtTheFramesRightEdgeAndFollowsIt) {
    CheckDockedEditor(kLmsRadio, kLmsEditor);
}

TEST_P(Placement, MmsEditorSitsAtTheFramesRightEdgeAndFollowsIt) {
    CheckDockedEditor(kMmsRadio, kMmsEditor);
}

// The window that the button opens: its outer top-left corner at the top-left corner of the
// anchor control of the main window.
void Placement::CheckAtCornerOf(int anchor, int button, const std::string& window) {
    ASSERT_TRUE(FrameWithRoom());
    const std::optional<TracedControl> corner = ReadyControl(kMainWindow, anchor);
    ASSERT_TRUE(corner);
    ASSERT_TRUE(ClickControl(kMainWindow, button));
    const std::optional<XPlace> placed = Placed(window);
    ASSERT_TRUE(placed);
    if (CompositorPlaces()) {
        Report(window, *placed, corner->rect.x, corner->rect.y);
        return;
    }
    EXPECT_TRUE(LandsAt(window, corner->rect.x, corner->rect.y));
}

// The client area begins with the tool bar.
TEST_P(Placement, NoticeWindowAtTheCornerOfTheClientArea) {
    CheckAtCornerOf(kToolBar, kNoticeButton, kNotice);
}

TEST_P(Placement, SmsPaletteAtTheCornerOfTheMainView) {
    CheckAtCornerOf(kMainView, kSpecialChar, kPalette);
}

TEST_P(Placement, ABoxIsCentredOnTheMainWindow) {
    const std::optional<XPlace> frame = FrameWithRoom();
    ASSERT_TRUE(frame);
    const std::size_t from = trace_->Size();
    ASSERT_TRUE(ClickControl(kMainWindow, kCallbackManage));  // logged out: a box on the view
    ASSERT_TRUE(WaitFor("the box", [&] { return trace_->BoxLine("로그인이", from).has_value(); }));
    const std::optional<XPlace> box = Placed("알림");
    ASSERT_TRUE(box);
    const int frameMiddleX = frame->outer.x + frame->outer.width / 2;
    const int frameMiddleY = frame->outer.y + frame->outer.height / 2;
    const int boxMiddleX = box->outer.x + box->outer.width / 2;
    const int boxMiddleY = box->outer.y + box->outer.height / 2;
    if (CompositorPlaces()) {
        Report("the box", *box, frameMiddleX - box->outer.width / 2,
               frameMiddleY - box->outer.height / 2);
    } else {
        EXPECT_NEAR(boxMiddleX, frameMiddleX, 1) << Text(box->outer) << " " << Text(frame->outer);
        EXPECT_NEAR(boxMiddleY, frameMiddleY, 1) << Text(box->outer) << " " << Text(frame->outer);
    }
    const ScopedEnv input = InputDisplay();
    EXPECT_FALSE(AnswerBox("로그인이", 5100, from).empty());
}

INSTANTIATE_TEST_SUITE_P(Desktops, Placement,
                         ::testing::Values(Desktop::Bare, Desktop::Openbox, Desktop::Weston),
                         DesktopParamName);

}  // namespace
}  // namespace pellora::test
