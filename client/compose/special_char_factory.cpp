/*
 * Makes the factories that open the SMS, LMS and MMS symbol palettes. All of them go through one
 * template that creates the palette in its owner's window, sets the owner and shows the palette
 * without a modal loop.
 */
#include "client/compose/special_char_factory.h"

#include "client/compose/lms_edit_dlg.h"
#include "client/compose/mms_edit_dlg.h"
#include "client/compose/special_char_lms_dlg.h"
#include "client/compose/special_char_mms_dlg.h"
#include "client/compose/special_char_sms_dlg.h"
#include "client/view/main_view_host.h"

namespace pellora {
namespace {

// The window a palette opens in: an editor's own, the main view's through its host.
wxWindow* ParentOf(wxWindow& editor) { return &editor; }
wxWindow* ParentOf(MainViewHost& view) { return &view.Window(); }

template <typename Palette, typename Owner>
ViewPopup* OpenPalette(Owner& owner) {
    auto* palette = new Palette;
    // A palette whose Create fails is deleted, and no popup is returned.
    if (!palette->Create(ParentOf(owner))) {
        delete palette;
        return nullptr;
    }
    // The owner is set once Create has succeeded, before the palette shows.
    palette->SetOwner(&owner);
    palette->Show();
    return palette;
}

}  // namespace

ViewPopupFactory MakeSmsSpecialCharFactory() {
    return [](MainViewHost& view) { return OpenPalette<CSMSSpecialCharDlg>(view); };
}

LmsPopupFactory MakeLmsSpecialCharFactory() {
    return [](CLMSEditDlg& editor) { return OpenPalette<CLMSSpecialCharDlg>(editor); };
}

MmsPopupFactory MakeMmsSpecialCharFactory() {
    return [](CMMSEditDlg& editor) { return OpenPalette<CMMSSpecialCharDlg>(editor); };
}

}  // namespace pellora
