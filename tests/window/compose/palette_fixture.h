#pragma once
// The main view in a frame opening the real palettes and the real LMS and MMS editors.

#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "client/compose/lms_edit_dlg.h"
#include "client/compose/lms_editor_factory.h"
#include "client/compose/mms_edit_dlg.h"
#include "client/compose/mms_editor_factory.h"
#include "client/compose/special_char_factory.h"
#include "client/compose/special_char_lms_dlg.h"
#include "client/compose/special_char_mms_dlg.h"
#include "client/compose/special_char_sms_dlg.h"
#include "client/widgets/hover_button.h"
#include "tests/window/compose/main_view_fixture.h"

namespace pellora::test {

class PaletteFixture : public MainViewFixture {
  protected:
    void SetUp() override {
        LmsEditorServices editorServices;
        editorServices.specialChars = MakeLmsSpecialCharFactory();
        MainViewServices services;
        services.lmsEditor = MakeLmsEditorFactory(boxes, editorServices);
        MmsEditorServices mmsServices;
        mmsServices.specialChars = MakeMmsSpecialCharFactory();
        services.mmsEditor = MakeMmsEditorFactory(boxes, RealChooser(), mmsServices);
        services.specialChars = MakeSmsSpecialCharFactory();
        ShowView(services, wxPoint(0, 0));
    }
    void TearDown() override { EXPECT_TRUE(DestroyAndWait(frame)); }

    /// The open top-level windows of type T.
    template <typename T>
    static std::vector<T*> Windows() {
        std::vector<T*> found;
        for (wxWindow* w : wxTopLevelWindows) {
            if (auto* t = dynamic_cast<T*>(w); t && !wxPendingDelete.Member(w)) found.push_back(t);
        }
        return found;
    }
    /// Clicks the palette's symbol button at index with the mouse, then lets the owner's
    /// change handling run.
    static void ClickSymbol(SpecialCharPalette* palette, int index) {
        CHoverButton* button = palette->m_btnSymbols[index];
        for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetPosition(wxPoint(5, 5));
            event.SetEventObject(button);
            button->ProcessWindowEvent(event);
        }
        EXPECT_TRUE(Settle());
    }
    /// Opens the SMS palette with the view's 특수문자.
    CSMSSpecialCharDlg* OpenSmsPalette() {
        Press(view, view_id::kSpecialChar);
        return dynamic_cast<CSMSSpecialCharDlg*>(view->m_pSpecialCharDlg);
    }
    /// Opens the LMS editor (LMS chosen).
    CLMSEditDlg* OpenEditor() {
        return OpenEditorOf<CLMSEditDlg>(view_id::kTypeLms, &CPellora2View::m_pLMSEditDlg);
    }
    /// Opens the MMS editor (MMS chosen).
    CMMSEditDlg* OpenMmsEditor() {
        return OpenEditorOf<CMMSEditDlg>(view_id::kTypeMms, &CPellora2View::m_pMMSEditDlg);
    }
};

}  // namespace pellora::test
