// Real pointer and keyboard input on the MMS compose pane: pictures refused through the slot
// menu, the wheel and the scroll bar, and the body's lines. These tests run alone, as the
// pointer and the keyboard focus are the display's.
#include <gtest/gtest.h>
#include <wx/dataobj.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "client/compose/picture_statics.h"
#include "client/widgets/pane_scroll_steps.h"
#include "tests/support/wx/pointer_input.h"
#include "tests/window/compose/input/pane_pointer_checks.h"
#include "tests/window/compose/mms_editor_fixture.h"

namespace pellora::test {
namespace {

using namespace std::chrono_literals;
using MmsInput = MmsEditorFixture;

/// The pane on screen with its slots drawn.
bool PaneShown(CMMSSendView* pane) {
    return PumpUntil("the pane shown with its first picture ready",
                     [pane] { return pane->IsShownOnScreen() && pane->m_pPicture[0]->IsReady(); });
}

/// A window that drags one file with the pointer onto a point of the screen: pressing the left
/// button on it starts the drag, and a timer leads the pointer to the target and lets go.
class FileDragSource : public wxFrame {
  public:
    FileDragSource()
        : wxFrame(nullptr, wxID_ANY, "drag source", wxPoint(1170, 40), wxSize(90, 90)),
          m_timer(this) {
        Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { StartDrag(); });
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
        Show();
    }
    /// Drags path onto target (screen coordinates); returns once the drop is over.
    void DragTo(const std::string& path, const wxPoint& target) {
        m_path = path;
        m_target = target;
        m_step = 0;
        m_done = false;
        wxUIActionSimulator sim;
        sim.MouseMove(GetScreenRect().GetPosition() + wxPoint(45, 45));
        EXPECT_TRUE(Settle());
        sim.MouseDown();
        EXPECT_TRUE(PumpUntil("the drag's end", [this] { return m_done; }))
            << "the drag of " << path;
    }

  private:
    void StartDrag() {
        wxFileDataObject data;
        data.AddFile(wxString::FromUTF8(m_path));
        wxDropSource source(data, this);
        m_timer.Start(40);
        source.DoDragDrop(wxDrag_CopyOnly);
        m_timer.Stop();
        m_done = true;
    }
    void Step() {
        wxUIActionSimulator sim;
        const wxPoint from = GetScreenRect().GetPosition() + wxPoint(45, 45);
        constexpr int kSteps = 8;
        if (++m_step <= kSteps) {
            sim.MouseMove(from + (m_target - from) * m_step / kSteps);
        } else if (m_step == kSteps + 2) {
            sim.MouseUp();
        }
    }

    wxTimer m_timer;
    std::string m_path;
    wxPoint m_target;
    int m_step = 0;
    bool m_done = false;
};

TEST_F(MmsInput, APictureThatDoesNotLoadIsRefusedWhenDropped) {
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    CMMSSendView* pane = editor->m_pView;
    ASSERT_TRUE(PaneShown(pane));
    auto* source = new FileDragSource;
    ASSERT_TRUE(PumpUntil("the drag source shown", [source] { return source->IsShownOnScreen(); }));
    const std::string good = folder.Write("good.jpg", JpegOf(40, 30));
    const std::string second = folder.Write("second.jpg", JpegOf(30, 20));
    const std::string corrupt =
        folder.Write("corrupt.jpg", std::string("\xFF\xD8\xFF\xE0 not really a picture", 26));
    auto slotPoint = [pane](int slot) {
        return pane->m_pPicture[slot]->GetScreenRect().GetPosition() + wxPoint(80, 70);
    };

    // A picture that loads goes in, so dropping works on this display.
    source->DragTo(good, slotPoint(0));
    EXPECT_TRUE(PumpUntil("the first drop",
                          [pane, &good] { return pane->Slots().Slots()[0].path == good; }));
    const PictureColour drawn = pane->m_pPicture[0]->CanvasPixel(10, 10);

    struct Case {
        int slot;
        std::string path;
        std::string slotPath;  // what the slot holds afterwards
        int width;
    };
    const Case cases[] = {
        {0, corrupt, good, 40},  // a filled slot keeps its picture
        {1, corrupt, "", 0},     // an empty slot stays empty
        {1, second, second, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " on slot " + std::to_string(c.slot));
        const std::size_t before = boxes.Boxes().size();
        source->DragTo(c.path, slotPoint(c.slot));
        if (c.path == corrupt) {
            ASSERT_TRUE(PumpUntil("the refusal", [&] { return boxes.Boxes().size() > before; }));
            EXPECT_EQ(boxes.Boxes().back().text, "지원하지 않는 그림파일 입니다.");
        } else {
            EXPECT_TRUE(PumpUntil("the second slot's picture",
                                  [&] { return pane->Slots().Slots()[1].path == c.slotPath; }));
            EXPECT_EQ(boxes.Boxes().size(), before);
        }
        EXPECT_EQ(pane->Slots().Slots()[static_cast<std::size_t>(c.slot)].path, c.slotPath);
        EXPECT_EQ(pane->Slots().Slots()[static_cast<std::size_t>(c.slot)].width, c.width);
        EXPECT_EQ(pane->SlotMenuCommands(c.slot).size(), c.slotPath.empty() ? 1u : 3u);
    }
    EXPECT_EQ(pane->Slots().Slots()[0].path, good);
    EXPECT_EQ(pane->Slots().Slots()[0].height, 30);
    EXPECT_TRUE(pane->m_pPicture[0]->IsReady());
    EXPECT_EQ(pane->m_pPicture[0]->CanvasPixel(10, 10).r, drawn.r);
    source->Destroy();
}

TEST_F(MmsInput, APictureThatDoesNotLoadIsRefusedThroughTheSlotMenu) {
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    CMMSSendView* pane = editor->m_pView;
    ASSERT_TRUE(PaneShown(pane));
    const std::string good = folder.Write("good.jpg", JpegOf(40, 30));
    OpenInto(editor, 0, good);
    ASSERT_EQ(pane->Slots().Slots()[0].path, good);
    const PictureColour drawn = pane->m_pPicture[0]->CanvasPixel(10, 10);

    // The menu that a real double click opens is answered with the keyboard: its first item,
    // 파일열기.
    int menus = 0;
    pane->Bind(wxEVT_MENU_OPEN, [&menus](wxMenuEvent& event) {
        ++menus;
        event.Skip();
        wxTheApp->CallAfter([] {
            wxUIActionSimulator keys;
            keys.Char(WXK_DOWN);
            keys.Char(WXK_RETURN);
        });
    });
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"corrupt.jpg", std::string("\xFF\xD8\xFF\xE0 not really a picture", 26)},
        {"huge.jpg", JpegOf(4200, 4000)},  // over 16 megapixels
    };
    int place = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each double click somewhere else in the slot, so that it starts a click of its own.
        const wxPoint inSlot(30 + 60 * place++, 60);
        const std::size_t before = boxes.Boxes().size();
        chooser.Answer(folder.Write(c.name, c.bytes));
        wxUIActionSimulator sim;
        sim.MouseMove(pane->m_pPicture[0]->GetScreenRect().GetPosition() + inSlot);
        ASSERT_TRUE(Settle());
        sim.MouseDblClick();
        ASSERT_TRUE(PumpUntil("the refusal after the menu's 파일열기",
                              [&] { return boxes.Boxes().size() > before; }));
        EXPECT_EQ(boxes.Boxes().back().text, "지원하지 않는 그림파일 입니다.");
        EXPECT_EQ(boxes.Boxes().size(), before + 1);
        // The slot is as it was: path, size, picture and menu.
        EXPECT_EQ(pane->Slots().Slots()[0].path, good);
        EXPECT_EQ(pane->Slots().Slots()[0].width, 40);
        EXPECT_EQ(pane->Slots().Slots()[0].height, 30);
        EXPECT_TRUE(pane->m_pPicture[0]->IsReady());
        EXPECT_EQ(pane->m_pPicture[0]->GetSize().cx, 40);
        EXPECT_EQ(pane->m_pPicture[0]->CanvasPixel(10, 10).r, drawn.r);
        EXPECT_EQ(pane->m_pPicture[0]->CanvasPixel(10, 10).g, drawn.g);
        EXPECT_EQ(pane->SlotMenuCommands(0).size(), 3u);
    }
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(editor->PictureSlots()[0].path, good);
}

TEST_F(MmsInput, TheWheelScrollsTheLineStepTimesTheWheelLinesAndTheBarDrags) {
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    CMMSSendView* pane = editor->m_pView;
    ASSERT_TRUE(PaneShown(pane));
    editor->Raise();
    // One notch: three lines of a tenth of a tenth of the pane's height.
    ASSERT_EQ(3 * PaneLineStep(pane->ScrollHeight()), 30);
    EXPECT_GT(pane->VerticalBar()->GetScreenRect().x, pane->GetScreenRect().x + 150);
    CheckWheelAndBar(*pane, *pane->m_pPicture[1], 200);
}

TEST_F(MmsInput, TheBodysLinesAreAsHighAsItsFontLaysThemOut) {
    CMMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    CMMSSendView* pane = editor->m_pView;
    ASSERT_TRUE(PaneShown(pane));
    editor->Raise();
    CMMSBodyEdit* body = pane->m_editBody;
    // The body in view, below the slots.
    pane->ScrollToY(434);
    ASSERT_TRUE(PumpUntil("the pane at its bottom", [pane] { return pane->ScrollY() == 434; }));
    wxUIActionSimulator sim;
    sim.MouseMove(body->GetScreenRect().GetPosition() + wxPoint(40, 20));
    ASSERT_TRUE(Settle());
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil("the body's first focus", [body] { return body->m_bEdited; }));
    for (const char* line : {"a", "b", "c", "d", "e"}) {
        sim.Text(line);
        sim.Char(WXK_RETURN);
    }
    sim.Text("f");
    ASSERT_TRUE(PumpUntil("the typed lines in the body", [body] {
        return body->GetValue() == "a\nb\nc\nd\ne\nf";
    })) << body->GetValue();
    // Where the toolkit draws each line's start, against the height the growth rules use.
    const int h = body->LineHeight();
    // The toolkit finds line k in the k-th band of h pixels from the top of the text, once it
    // has laid the lines out.
    const wxPoint first = body->PositionToCoords(0);
    ASSERT_NE(first, wxDefaultPosition);
    EXPECT_TRUE(PumpUntil("the body scrolled five lines",
                          [&] { return body->PositionToCoords(10).y - first.y == 5 * h; }))
        << "the sixth line laid out at " << body->PositionToCoords(10).y;
    for (long line = 0; line < 6; ++line) {
        SCOPED_TRACE(line);
        long column = -1;
        long row = -1;
        for (const int inside : {1, h - 2}) {
            SCOPED_TRACE(::testing::Message() << "row " << inside);
            const wxPoint at(first.x + 2, first.y + static_cast<int>(line) * h + inside);
            EXPECT_NE(body->HitTest(at, &column, &row), wxTE_HT_UNKNOWN);
            EXPECT_EQ(row, line) << "at y " << at.y;
        }
    }
    // Four times the 16 pixels of the rules is not what this font gives.
    EXPECT_EQ(body->GetCharHeight(), h);
}

}  // namespace
}  // namespace pellora::test
