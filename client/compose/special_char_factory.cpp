#include "client/compose/special_char_factory.h"

#include "client/compose/lms_edit_dlg.h"
#include "client/compose/mms_edit_dlg.h"
#include "client/compose/special_char_lms_dlg.h"
#include "client/compose/special_char_mms_dlg.h"
#include "client/compose/special_char_sms_dlg.h"
#include "client/send/pellora2_view.h"

namespace pellora {
namespace {

template <typename Palette, typename Owner>
ViewPopup* OpenPalette(Owner& owner) {
    auto* palette = new Palette;
    if (!palette->Create(&owner)) {
        delete palette;
        return nullptr;
    }
    palette->SetOwner(&owner);
    palette->Show();
    return palette;
}

}  // namespace

ViewPopupFactory MakeSmsSpecialCharFactory() {
    return [](CPellora2View& view) { return OpenPalette<CSMSSpecialCharDlg>(view); };
}

LmsPopupFactory MakeLmsSpecialCharFactory() {
    return [](CLMSEditDlg& editor) { return OpenPalette<CLMSSpecialCharDlg>(editor); };
}

MmsPopupFactory MakeMmsSpecialCharFactory() {
    return [](CMMSEditDlg& editor) { return OpenPalette<CMMSSpecialCharDlg>(editor); };
}

}  // namespace pellora
