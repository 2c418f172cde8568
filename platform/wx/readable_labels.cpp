#include "platform/wx/readable_labels.h"

#include <wx/anybutton.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace pellora {
namespace {

// Whether the control draws no background of its own, so that its text stands on its
// parent's.
bool SeeThrough(const wxWindow& window) {
    return dynamic_cast<const wxStaticText*>(&window) != nullptr ||
           dynamic_cast<const wxCheckBox*>(&window) != nullptr ||
           dynamic_cast<const wxRadioButton*>(&window) != nullptr ||
           dynamic_cast<const wxStaticBox*>(&window) != nullptr;
}

// Whether the control shows a text of its own on its own background (a gauge or a picture
// shows none).
bool ShowsText(const wxWindow& window) {
    return dynamic_cast<const wxTextCtrl*>(&window) != nullptr ||
           dynamic_cast<const wxAnyButton*>(&window) != nullptr;
}

// The background the program set that window's text stands on, or an invalid colour when it
// stands on the theme's or shows no text.
wxColour ProgramBackground(const wxWindow& window) {
    if (!SeeThrough(window)) {
        return ShowsText(window) && window.UseBackgroundColour() ? window.GetBackgroundColour()
                                                                 : wxColour();
    }
    if (window.UseBackgroundColour()) return window.GetBackgroundColour();
    for (const wxWindow* parent = window.GetParent(); parent != nullptr;
         parent = parent->GetParent()) {
        if (parent->UseBackgroundColour()) return parent->GetBackgroundColour();
        if (parent->IsTopLevel()) break;
    }
    return wxColour();
}

// Dark text on a light background, light text on a dark one.
wxColour TextOn(const wxColour& background) {
    const int luminance =
        (299 * background.Red() + 587 * background.Green() + 114 * background.Blue()) / 1000;
    return luminance >= 128 ? *wxBLACK : *wxWHITE;
}

void Apply(wxWindow& window) {
    if (!window.UseForegroundColour()) {
        const wxColour background = ProgramBackground(window);
        if (background.IsOk()) window.SetForegroundColour(TextOn(background));
    }
    for (wxWindow* child : window.GetChildren()) {
        if (!child->IsTopLevel()) Apply(*child);
    }
}

}  // namespace

void UseReadableLabels(wxWindow& window) { Apply(window); }

}  // namespace pellora
