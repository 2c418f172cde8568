// The palettes as their owners open them: faces, typing into the owner's text, limits,
// opening once, positions and closing.
#include <gtest/gtest.h>

#include <set>

#include "client/compose/special_char_art.h"
#include "client/compose/special_char_table.h"
#include "palette_fixture.h"
#include "platform/cp949.h"
#include "real_window_position.h"

namespace pellora::test {
namespace {

using PaletteWindow = PaletteFixture;

// Builds a colour from the red, green and blue bytes at (x, y) alone, so alpha plays no part when
// it is compared with the art colours.
wxColour Pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Pixels of one frame's inside that differ from its background.
int InkPixels(const wxImage& image, int frame, const wxColour& back) {
    int ink = 0;
    // x and y run from 1 to 17, skipping the one-pixel border on each side of a 19-pixel frame, so
    // at most 289 pixels count. Frame f starts at column f*19: frame 2 covers columns 39 to 55.
    for (int y = 1; y < 18; ++y) {
        // The comparison adds 1 for each pixel that differs from the background and 0 otherwise.
        for (int x = 1; x < 18; ++x) ink += Pixel(image, frame * 19 + x, y) != back;
    }
    return ink;
}

TEST_F(PaletteWindow, SmsPaletteHoldsTheEightySymbolsOnTheirFacesAtTheViewsCorner) {
    CSMSSpecialCharDlg* palette = OpenSmsPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->IsShown());
    EXPECT_EQ(palette->m_pOwner, view);
    EXPECT_EQ(palette->GetTitle().utf8_string(), "특수문자 입력창");
    EXPECT_EQ(palette->GetId(), 177);
    // GetPosition gives the position the toolkit holds for the window, which is the view's client
    // origin in screen coordinates. The next check waits for the position the screen really
    // reports.
    EXPECT_EQ(palette->GetPosition(), view->ClientToScreen(wxPoint(0, 0)));
    // Where the display server has put it, once it is on the screen.
    const wxPoint corner = view->ClientToScreen(wxPoint(0, 0));
    // On failure the message prints the real position, or -1,-1 when RealScreenPosition has none
    // to give.
    EXPECT_TRUE(PumpUntil("the palette at the corner",
                          [&] { return RealScreenPosition(palette) == corner; }))
        << "the palette at the view's corner " << corner.x << "," << corner.y << ", not "
        << RealScreenPosition(palette).value_or(wxPoint(-1, -1)).x << ","
        << RealScreenPosition(palette).value_or(wxPoint(-1, -1)).y;
    EXPECT_EQ(palette->GetClientSize(), wxSize(220, 184));

    const auto& symbols = SpecialCharSymbols();
    std::set<std::string> faces;
    for (std::size_t i = 0; i < kSpecialCharCount; ++i) {
        CHoverButton* button = palette->m_btnSymbols[i];
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->GetId(), symbols[i].controlId) << i;
        EXPECT_EQ(button->GetParent(), palette);
        const int row = static_cast<int>(i) / 10;
        const int column = static_cast<int>(i) % 10;
        // Ten buttons per row, 22 pixels apart across and 20 down, below a 10-pixel top margin: i
        // = 23 gives row 2, column 3, at (66, 50).
        EXPECT_EQ(button->GetPosition(), wxPoint(22 * column, 10 + 20 * row)) << i;
        EXPECT_EQ(button->GetSize(), wxSize(19, 19)) << i;
        // Three frames of 19 pixels side by side make the 57-pixel strip. These are assertions
        // because the pixel reads below index into the strip and need its full size.
        ASSERT_EQ(button->m_bmpFrames.GetWidth(), 57);
        ASSERT_EQ(button->m_bmpFrames.GetHeight(), 19);
        EXPECT_EQ(button->m_bmpFrames.GetDepth(), 24);

        const wxImage image = button->m_bmpFrames.ConvertToImage();
        // The backgrounds are in frame order: normal, pressed, hovered.
        const wxColour backs[3] = {special_char_art::kNormalBack, special_char_art::kPressedBack,
                                   special_char_art::kHoveredBack};
        for (int f = 0; f < 3; ++f) {
            // k walks all 19 pixels of each edge: rows 0 and 18, and columns f*19 and f*19+18.
            for (int k = 0; k < 19; ++k) {
                EXPECT_EQ(Pixel(image, f * 19 + k, 0), special_char_art::kBorder) << i;
                EXPECT_EQ(Pixel(image, f * 19 + k, 18), special_char_art::kBorder) << i;
                EXPECT_EQ(Pixel(image, f * 19, k), special_char_art::kBorder) << i;
                EXPECT_EQ(Pixel(image, f * 19 + 18, k), special_char_art::kBorder) << i;
            }
            // (1, 1) is the first pixel inside the border, so the symbol must leave that corner on
            // the background.
            EXPECT_EQ(Pixel(image, f * 19 + 1, 1), backs[f]) << i << " frame " << f;
            // More than three differing pixels are required, so a blank or nearly blank face
            // fails.
            EXPECT_GT(InkPixels(image, f, backs[f]), 3) << i << " frame " << f;
        }
        // The face is the symbol's own: no two buttons look alike.
        std::string normal;
        // Only the normal frame is keyed. Its 17 by 17 inside becomes one string of HTML colours,
        // and insert reports false when an earlier button produced the same string.
        for (int y = 1; y < 18; ++y) {
            for (int x = 1; x < 18; ++x)
                normal += Pixel(image, x, y).GetAsString(wxC2S_HTML_SYNTAX);
        }
        EXPECT_TRUE(faces.insert(normal).second) << i << " looks like another button";
    }
    // The set holds one entry per distinct face, so it reaches kSpecialCharCount only if every
    // button's face is distinct.
    EXPECT_EQ(faces.size(), kSpecialCharCount);

    // A second press only brings the open palette to the front.
    Press(view, view_id::kSpecialChar);
    EXPECT_EQ(view->m_pSpecialCharDlg, palette);
    EXPECT_EQ(Windows<CSMSSpecialCharDlg>().size(), 1u);
}

TEST_F(PaletteWindow, SmsClicksGoInAtTheCaretReplaceTheSelectionAndTheViewStillCuts) {
    CSMSSpecialCharDlg* palette = OpenSmsPalette();
    ASSERT_NE(palette, nullptr);
    wxTextCtrl* sms = view->m_editMessage;
    sms->ChangeValue(wxString::FromUTF8("가나"));
    // Position 1 lies between 가 and 나, so the symbol lands between them.
    sms->SetInsertionPoint(1);
    ClickSymbol(palette, 0);  // ＠
    EXPECT_EQ(Value(sms), "가＠나");
    // MessageText holds the CP949 bytes, not UTF-8.
    EXPECT_EQ(view->MessageText(), cp949::FromUtf8("가＠나"));
    ClickSymbol(palette, 79);  // Ω after the ＠: the caret moved on
    EXPECT_EQ(Value(sms), "가＠Ω나");
    // In CP949 가, ＠, Ω and 나 take two bytes each, 8 in all. The trailing space keeps a count such
    // as 80 from passing.
    EXPECT_EQ(view->m_strByteCount.substr(0, 2), "8 ");

    // The selection 0 to 2 covers 가＠, which the star replaces.
    sms->SetSelection(0, 2);
    ClickSymbol(palette, SpecialCharIndex(1091));  // ★
    EXPECT_EQ(Value(sms), "★Ω나");

    // A symbol past 90 bytes: the view cuts the text back to whole characters.
    sms->ChangeValue(wxString(89, 'a'));
    // 89 one-byte letters plus a two-byte symbol make 91 bytes, over 90, so the symbol is cut off.
    // With 88 letters the total is exactly 90 and the symbol stays.
    sms->SetInsertionPoint(89);
    ClickSymbol(palette, 0);
    // The cut is waited for rather than read at once, because it may only finish after further
    // events run.
    ASSERT_TRUE(
        PumpUntil("the message within 90 bytes", [&] { return view->MessageText().size() <= 90; }));
    EXPECT_EQ(view->MessageText(), std::string(89, 'a'));
    sms->ChangeValue(wxString(88, 'a'));
    sms->SetInsertionPoint(88);
    ClickSymbol(palette, 0);
    EXPECT_EQ(Value(sms), std::string(88, 'a') + "＠");
}

TEST_F(PaletteWindow, EnterAndEscDoNothingAndTheCloseBoxClosesOnce) {
    CSMSSpecialCharDlg* palette = OpenSmsPalette();
    ASSERT_NE(palette, nullptr);
    // Each key goes through the char hook of a symbol button. Afterwards the palette must still be
    // the view's palette, and the message must still be empty.
    for (int key : {WXK_RETURN, WXK_ESCAPE, WXK_NUMPAD_ENTER}) {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        event.SetEventObject(palette->m_btnSymbols[0]);
        palette->m_btnSymbols[0]->ProcessWindowEvent(event);
    }
    ASSERT_TRUE(Settle(IdleTime::Run));
    EXPECT_EQ(view->m_pSpecialCharDlg, palette);
    EXPECT_EQ(Value(view->m_editMessage), "");

    palette->Close();
    EXPECT_EQ(view->m_pSpecialCharDlg, nullptr);
    // A later palette is not cleared by the first one going away again.
    CSMSSpecialCharDlg* second = OpenSmsPalette();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, palette);
    // The first palette goes away only after a second is open. The view's pointer must keep naming
    // the second, so the old palette must not clear a pointer that no longer names it.
    palette->DestroyPopup();
    EXPECT_EQ(view->m_pSpecialCharDlg, second);
    // The first palette counts as gone once it has left the top-level list or is queued for
    // deletion.
    ASSERT_TRUE(PumpUntilIdle("the first palette deleted", [palette] {
        return !wxTopLevelWindows.Find(palette) || wxPendingDelete.Member(palette);
    }));
    EXPECT_EQ(Windows<CSMSSpecialCharDlg>(), std::vector<CSMSSpecialCharDlg*>{second});
    // Index 1 types ＼, which shows the second palette is wired to the view.
    ClickSymbol(second, 1);
    EXPECT_EQ(Value(view->m_editMessage), "＼");
}

TEST_F(PaletteWindow, LmsPaletteOpensBelowTheEditorClearsThePlaceholderAndKeepsTheLimit) {
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Press(editor, CLMSEditDlg::kSpecialCharButtonId);
    auto* palette = dynamic_cast<CLMSSpecialCharDlg*>(editor->m_pSpecialCharDlg);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetId(), 269);
    EXPECT_EQ(palette->m_pOwner, editor);
    const wxPoint corner = editor->ClientToScreen(wxPoint(0, 0));
    // The palette sits one palette-height below the editor's client origin; its own height sets
    // the offset, not the editor's.
    EXPECT_EQ(palette->GetPosition(), wxPoint(corner.x, corner.y + palette->GetSize().y));
    const wxPoint below(corner.x, corner.y + palette->GetSize().y);
    EXPECT_TRUE(PumpUntil("the palette below the editor",
                          [&] { return RealScreenPosition(palette) == below; }))
        << "the palette below the editor's corner, at "
        << RealScreenPosition(palette).value_or(wxPoint(-1, -1)).x << ","
        << RealScreenPosition(palette).value_or(wxPoint(-1, -1)).y;
    Press(editor, CLMSEditDlg::kSpecialCharButtonId);
    EXPECT_EQ(editor->m_pSpecialCharDlg, palette);
    EXPECT_EQ(Windows<CLMSSpecialCharDlg>().size(), 1u);

    // The body still shows its placeholder: the first symbol replaces it.
    EXPECT_EQ(Value(editor->m_editBody), " 내용... ");
    EXPECT_FALSE(editor->BodyEdited());
    // SpecialCharIndex turns a symbol's control id into its button index.
    ClickSymbol(palette, SpecialCharIndex(1100));  // ♥
    EXPECT_EQ(Value(editor->m_editBody), "♥");
    EXPECT_TRUE(editor->BodyEdited());
    // ♥ takes two CP949 bytes, giving 2; the ＠ added next makes 4.
    EXPECT_EQ(editor->CounterText(), "2 / 2000 byte");
    editor->m_editBody->SetInsertionPoint(0);
    ClickSymbol(palette, 0);
    EXPECT_EQ(Value(editor->m_editBody), "＠♥");
    EXPECT_EQ(editor->CounterText(), "4 / 2000 byte");

    // Past 2000 bytes the editor cuts the body back.
    editor->m_editBody->ChangeValue(wxString(1999, 'y'));
    editor->m_editBody->SetInsertionPoint(1999);
    ClickSymbol(palette, 0);
    ASSERT_TRUE(
        PumpUntil("the body within 2000 bytes", [&] { return editor->BodyText().size() <= 2000; }));
    EXPECT_EQ(editor->BodyText(), std::string(1999, 'y'));

    // The SMS palette, opened while LMS is chosen, types into the disabled SMS text.
    EXPECT_FALSE(view->m_editMessage->IsEnabled());
    CSMSSpecialCharDlg* sms = OpenSmsPalette();
    ASSERT_NE(sms, nullptr);
    ClickSymbol(sms, 2);
    EXPECT_EQ(Value(view->m_editMessage), "《");
    EXPECT_EQ(editor->BodyText(), std::string(1999, 'y'));
}

TEST_F(PaletteWindow, ClosingTheEditorClosesItsPaletteAndTheNextEditorOpensANewOne) {
    CLMSEditDlg* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Press(editor, CLMSEditDlg::kSpecialCharButtonId);
    ASSERT_NE(editor->m_pSpecialCharDlg, nullptr);
    CSMSSpecialCharDlg* sms = OpenSmsPalette();
    ASSERT_NE(sms, nullptr);

    // Cancel ends the editor and clears the view's pointer to it. Its LMS palette closes with it,
    // but the view's SMS palette stays.
    Press(editor, CLMSEditDlg::kCancelButtonId);
    EXPECT_EQ(view->m_pLMSEditDlg, nullptr);
    ASSERT_TRUE(
        PumpUntilIdle("the palette closed", [] { return Windows<CLMSSpecialCharDlg>().empty(); }));
    EXPECT_TRUE(Windows<CLMSEditDlg>().empty());
    // The SMS palette stays.
    EXPECT_EQ(view->m_pSpecialCharDlg, sms);
    EXPECT_EQ(Windows<CSMSSpecialCharDlg>().size(), 1u);

    CLMSEditDlg* next = OpenEditor();
    ASSERT_NE(next, nullptr);
    // A new editor starts with no palette of its own.
    EXPECT_EQ(next->m_pSpecialCharDlg, nullptr);
    Press(next, CLMSEditDlg::kSpecialCharButtonId);
    auto* palette = dynamic_cast<CLMSSpecialCharDlg*>(next->m_pSpecialCharDlg);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->m_pOwner, next);
    const wxPoint corner = next->ClientToScreen(wxPoint(0, 0));
    EXPECT_EQ(palette->GetPosition(), wxPoint(corner.x, corner.y + palette->GetSize().y));
    palette->Close();
    // Close clears the owner's pointer at once, without waiting for idle time.
    EXPECT_EQ(next->m_pSpecialCharDlg, nullptr);
}

}  // namespace
}  // namespace pellora::test
