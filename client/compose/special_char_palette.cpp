#include "client/compose/special_char_palette.h"

#include "client/compose/special_char_art.h"
#include "client/widgets/hover_button.h"
#include "platform/cp949.h"

namespace pellora {
namespace {

constexpr const char* kCaption = "특수문자 입력창";

// Template cell of a button in dialog units.
constexpr int kColumnStep = 11;
constexpr int kRowStep = 10;
constexpr int kTopMargin = 5;

}  // namespace

SpecialCharPalette::SpecialCharPalette(int templateId) : m_templateId(templateId) {}

SpecialCharPalette::~SpecialCharPalette() = default;

bool SpecialCharPalette::Create(wxWindow* parent) {
    // Placed at (0, 0) of the parent's client area, neither centred nor in screen
    // coordinates of its own.
    const wxPoint corner = parent ? parent->ClientToScreen(wxPoint(0, 0)) : wxPoint(0, 0);
    if (!wxDialog::Create(parent, m_templateId, wxString::FromUTF8(kCaption), wxDefaultPosition,
                          wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX)) {
        return false;
    }
    SetClientSize(kWidthUnits * kUnit, kHeightUnits * kUnit);
    Move(corner);
    BuildButtons();
    // Neither Enter nor Esc closes the palette or clicks a button.
    SetEscapeId(wxID_NONE);
    SetAffirmativeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, &SpecialCharPalette::OnKeyHook, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { DestroyPopup(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
        const int index = SpecialCharIndex(event.GetId());
        if (index < 0) {
            event.Skip();
            return;
        }
        OnSymbolButton(index);
    });
    OnInitDialog();
    if (m_btnSymbols[0]) m_btnSymbols[0]->SetFocus();
    return true;
}

void SpecialCharPalette::BuildButtons() {
    const auto& symbols = SpecialCharSymbols();
    for (std::size_t i = 0; i < kSpecialCharCount; ++i) {
        const int row = static_cast<int>(i) / kSpecialCharColumns;
        const int column = static_cast<int>(i) % kSpecialCharColumns;
        const wxPoint pos(kColumnStep * column * kUnit, (kTopMargin + kRowStep * row) * kUnit);
        auto* button =
            new CHoverButton(this, symbols[i].controlId, pos, wxSize(10 * kUnit, 13 * kUnit));
        button->LoadBitmap(special_char_art::SymbolFrames(cp949::ToUtf8(SpecialCharBytes(i))));
        m_btnSymbols[i] = button;
    }
}

void SpecialCharPalette::MoveBelowItself() {
    const wxRect rect = GetRect();
    Move(rect.GetLeft(), rect.GetTop() + rect.GetHeight());
}

bool SpecialCharPalette::Show(bool show) {
    const wxPoint place = GetPosition();
    const bool changed = wxDialog::Show(show);
    if (show && changed) {
        // The toolkit centres a dialog over its parent when it first appears, whatever place
        // it was given, and keeps believing in that place: the window goes there for real.
        Move(place.x + 1, place.y);
        Move(place);
    }
    return changed;
}

void SpecialCharPalette::OnKeyHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) return;
    event.Skip();
}

void SpecialCharPalette::OnSymbolButton(int index) {
    if (index < 0 || index >= static_cast<int>(kSpecialCharCount)) return;
    // Replaces the selection, or goes in at the caret; the palette keeps the focus.
    TypeSymbol(SpecialCharBytes(index));
}

void SpecialCharPalette::BringToFront() {
    Raise();
    SetFocus();
}

void SpecialCharPalette::DestroyPopup() {
    if (m_bClosing) return;
    m_bClosing = true;
    OwnerClosed();
    Destroy();
}

}  // namespace pellora
