// The click-notifying edits: a double click reaches the parent first, with the edit.
#include <dlfcn.h>

#include "tests/window/widgets/click_edit_fixture.h"

namespace pellora::test {
namespace {

TEST_F(ClickEditTest, ADoubleClickNotifiesTheParentOnceWithTheEdit) {
    DoubleClick(slotB);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], slotB);
    EXPECT_EQ(wParams[0], 0);
    DoubleClick(slotA);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1], slotA);
    EXPECT_TRUE(commandIds.empty());

    DoubleClick(handEdit);
    EXPECT_EQ(commandIds, std::vector<int>{1002});
    EXPECT_EQ(codes, std::vector<int>{0x084F});
    EXPECT_EQ(notes.size(), 2u);
}

// The kind of a cursor as the toolkit knows it.
int CursorKind(const wxCursor& cursor) {
    using Kind = int (*)(void*);
    static const auto kind =
        reinterpret_cast<Kind>(dlsym(RTLD_DEFAULT, "gdk_cursor_get_cursor_type"));
    if (kind == nullptr || !cursor.IsOk()) return -1;
    return kind(cursor.GetCursor());
}

constexpr int kPointingHand = 60;  // the toolkit's hand cursor (GDK_HAND2)

TEST_F(ClickEditTest, BothShowTheHandOverTheWholeControl) {
    for (wxWindow* edit : std::vector<wxWindow*>{slotA, handEdit}) {
        SCOPED_TRACE(edit == slotA ? "click edit" : "hand-cursor edit");
        EXPECT_EQ(CursorKind(edit->GetCursor()), kPointingHand);
        const wxSize size = edit->GetSize();
        // Corners, middle and the right edge, where a multi-line edit has its scroll bar.
        for (const wxPoint at :
             {wxPoint(1, 1), wxPoint(size.x / 2, size.y / 2), wxPoint(size.x - 2, size.y / 2),
              wxPoint(size.x - 2, size.y - 2)}) {
            SCOPED_TRACE(::testing::Message() << at.x << "," << at.y);
            wxSetCursorEvent event(at.x, at.y);
            event.SetEventObject(edit);
            edit->ProcessWindowEvent(event);
            ASSERT_TRUE(event.HasCursor());
            EXPECT_EQ(CursorKind(event.GetCursor()), kPointingHand);
        }
    }
}

}  // namespace
}  // namespace pellora::test
