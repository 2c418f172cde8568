#pragma once
// What the LMS and MMS palettes share: an editor as owner, the body's placeholder cleared before
// each symbol, and the opening place one palette height below the editor's corner.

#include <wx/textctrl.h>

#include <string>

#include "client/compose/special_char_palette.h"
#include "platform/wx/wx_cp949.h"

namespace pellora {

/// A palette owned by an editor (CLMSEditDlg or CMMSEditDlg). Editor offers
/// ClearBodyPlaceholder() and SpecialCharClosed(ViewPopup*); the derived palette names the body
/// the symbols go into.
template <typename Editor>
class EditorSpecialCharPalette : public SpecialCharPalette {
  public:
    /// The editor whose body the palette types into (set right after Create).
    void SetOwner(Editor* owner) { m_pOwner = owner; }
    /// A body still showing its placeholder is emptied and counts as edited.
    void ClearPlaceholder() {
        if (m_pOwner) m_pOwner->ClearBodyPlaceholder();
    }

    Editor* m_pOwner = nullptr;  ///< not owned

  protected:
    /// A palette built from the template of that id.
    explicit EditorSpecialCharPalette(int templateId) : SpecialCharPalette(templateId) {}

    /// The text the symbols go into; nullptr when there is none.
    virtual wxTextCtrl* TargetText() const = 0;

    void TypeSymbol(const std::string& cp949Symbol) override {
        ClearPlaceholder();
        if (wxTextCtrl* target = TargetText()) target->WriteText(WxFromCp949(cp949Symbol));
    }
    void OwnerClosed() override {
        Editor* owner = m_pOwner;
        m_pOwner = nullptr;
        if (owner) owner->SpecialCharClosed(this);
    }
    void OnInitDialog() override { MoveBelowItself(); }
};

}  // namespace pellora
