/*
 * Swallows Enter, keypad Enter and Esc for a whole window.
 */
#include "client/widgets/dialog_keys.h"

#include <wx/event.h>
#include <wx/window.h>

namespace pellora {

void SwallowEnterAndEsc(wxWindow& window) {
    window.Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        // The key is not skipped, so no child sees it.
        if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) return;
        event.Skip();
    });
}

}  // namespace pellora
