// Under a Korean system locale the toolkit's own open-file dialog speaks Korean as the system
// does, and the program's boxes read as they do under any other locale.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include "chooser_listing.h"
#include "platform/system_language.h"
#include "platform/wx/box_dialog.h"
#include "platform/wx/wx_message_box_service.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/toolkit_widgets.h"

namespace pellora {
namespace {

// The messages' locale as the client sets it, which must be the Korean one.
void RequireKoreanLocale() {
    UseSystemLanguage();
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(std::string(messages), "ko_KR.UTF-8")
        << "the test runs under ko_KR.UTF-8 (scripts/setup generates it)";
}

TEST(KoreanLocaleWindow, TheFileDialogIsTheSystemsKoreanOne) {
    ASSERT_NO_FATAL_FAILURE(RequireKoreanLocale());
    test::TempFolder dir;
    dir.Write("DSC0001.JPG", "x");
    const test::ChooserView view =
        test::ShowChooserOn(dir.path(), "JPG화일 (*.jpg)|*.jpg", {"DSC0001.JPG"});
    EXPECT_EQ(view.names, (std::vector<std::string>{"DSC0001.JPG"}));
    for (const char* label : {"열기(_O)", "취소(_C)"}) {
        std::string shown;
        for (const std::string& button : view.buttons) shown += " " + button;
        EXPECT_NE(std::find(view.buttons.begin(), view.buttons.end(), label), view.buttons.end())
            << label << " among" << shown;
    }
}

TEST(KoreanLocaleWindow, BoxesReadAsEverywhere) {
    ASSERT_NO_FATAL_FAILURE(RequireKoreanLocale());
    std::vector<std::string> shown;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* box = dynamic_cast<BoxDialog*>(window);
            if (box == nullptr || !box->IsShownOnScreen()) continue;
            timer.Stop();
            shown = test::toolkit::ShownButtonLabels(box->GetHandle());
            std::sort(shown.begin(), shown.end());
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(box->FindWindow(wxID_CANCEL));
            box->GetEventHandler()->ProcessEvent(click);
            return;
        }
    });
    timer.Start(20);
    BoxRequest request;
    request.text = "저장하시겠습니까?";
    request.buttons = BoxButtons::YesNoCancel;
    WxMessageBoxService boxes;
    EXPECT_EQ(boxes.Show(request), BoxResult::Cancel);
    timer.Stop();
    EXPECT_EQ(shown, (std::vector<std::string>{"아니요(_N)", "예(_Y)", "취소"}));
}

}  // namespace
}  // namespace pellora
