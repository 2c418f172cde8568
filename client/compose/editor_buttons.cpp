/*
 * Lays out the five editor buttons inside a frame that fills the editor below top, less small
 * margins. The buttons sit in three rows: a full-width load button, then two rows of two
 * half-width buttons with a 4-pixel gap.
 */
#include "client/compose/editor_buttons.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbox.h>

#include "client/compose/lms_texts.h"

namespace pellora {

void AddEditorButtons(wxDialog& editor, int top) {
    const int boxWidth = editor.GetClientSize().GetWidth() - 8;
    const int boxHeight = editor.GetClientSize().GetHeight() - top - 3;
    auto* group = new wxStaticBox(&editor, wxID_ANY, wxEmptyString, wxPoint(4, top),
                                  wxSize(boxWidth, boxHeight));
    group->SetForegroundColour(*wxBLACK);
    const int inner = boxWidth - 12;
    // With a client width of 300: boxWidth 292, inner 280, half 138, and 138 + 4 + 138 fills the
    // inner width exactly.
    const int half = (inner - 4) / 2;
    // The three rows share the frame's height less 20 pixels. Each later row starts 2 pixels below
    // the one before, so the rows stay inside the frame.
    const int buttonHeight = (boxHeight - 20) / 3;
    auto button = [&editor](int id, const char* text, int x, int y, int width, int height) {
        new wxButton(&editor, id, wxString::FromUTF8(text), wxPoint(x, y), wxSize(width, height));
    };
    const int x = 10;
    int y = top + 10;
    button(editor_button::kLoad, lms_texts::kLoadButton, x, y, inner, buttonHeight);
    y += buttonHeight + 2;
    button(editor_button::kSpecialChar, lms_texts::kSpecialCharButton, x, y, half, buttonHeight);
    button(editor_button::kSave, lms_texts::kSaveButton, x + half + 4, y, half, buttonHeight);
    y += buttonHeight + 2;
    button(editor_button::kReset, lms_texts::kResetButton, x, y, half, buttonHeight);
    button(editor_button::kCancel, lms_texts::kCancelButton, x + half + 4, y, half, buttonHeight);
}

}  // namespace pellora
