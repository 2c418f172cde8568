#pragma once
// Clicks and choices on the main view's controls, sent as the toolkit sends them.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>

#include "client/view/pellora2_view.h"

namespace pellora::test {

/// The view's control id as T; a failed expectation when it is missing or of another kind.
template <typename T>
T* ViewControl(CPellora2View& view, int id) {
    auto* control = dynamic_cast<T*>(view.FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

/// Presses a button as a click would.
inline void PressButton(CPellora2View& view, int id) {
    auto* button = ViewControl<wxButton>(view, id);
    if (!button) return;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

/// Ticks or unticks a check box as a click would.
inline void TickBox(CPellora2View& view, int id, bool on) {
    auto* box = ViewControl<wxCheckBox>(view, id);
    if (!box) return;
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->ProcessWindowEvent(event);
}

/// Presses a radio button (also the one chosen already).
inline void PressRadioButton(CPellora2View& view, int id) {
    auto* radio = ViewControl<wxRadioButton>(view, id);
    if (!radio) return;
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->ProcessWindowEvent(event);
}

/// Chooses item index of a drop-down list as the user would.
inline void ChooseItem(CPellora2View& view, int id, int index) {
    auto* choice = ViewControl<wxChoice>(view, id);
    if (!choice) return;
    EXPECT_LT(index, static_cast<int>(choice->GetCount())) << id;
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, id);
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
}

}  // namespace pellora::test
