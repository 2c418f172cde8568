/*
 * Matches key events against the frame's fixed accelerator list by comparing the exact modifier
 * set and a key code with letters folded to upper case.
 */
#include "client/shell/frame_accelerators.h"

#include <wx/event.h>

namespace pellora {
namespace {

struct Accelerator {
    int modifiers;
    int key;
};

constexpr Accelerator kAccelerators[] = {
    {wxMOD_CONTROL, 'Z'},      {wxMOD_ALT, WXK_BACK},     {wxMOD_CONTROL, 'X'},
    {wxMOD_SHIFT, WXK_DELETE}, {wxMOD_CONTROL, 'C'},      {wxMOD_CONTROL, WXK_INSERT},
    {wxMOD_CONTROL, 'V'},      {wxMOD_SHIFT, WXK_INSERT}, {wxMOD_NONE, WXK_F6},
    {wxMOD_SHIFT, WXK_F6},
};

// The key code with letters in upper case (the toolkit may report either).
int KeyOf(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Maps 'v' (118) to 'V' (86), so one table entry serves both cases.
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

}  // namespace

bool IsFrameAcceleratorKey(const wxKeyEvent& event) {
    const int modifiers = event.GetModifiers();
    const int key = KeyOf(event);
    // Modifiers must be equal, not just included: Ctrl+Shift+Z reports control and shift together
    // and matches no entry.
    for (const Accelerator& a : kAccelerators) {
        if (a.modifiers == modifiers && a.key == key) return true;
    }
    return false;
}

bool IsPasteOrCopyKey(const wxKeyEvent& event) {
    const int key = KeyOf(event);
    return event.GetModifiers() == wxMOD_CONTROL && (key == 'V' || key == 'C');
}

}  // namespace pellora
