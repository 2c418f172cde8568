// Under a Korean system locale the toolkit's own open-file dialog speaks Korean as the system
// does, and the program's boxes read as they do under any other locale.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/timer.h>

#include <algorithm>
#include <clocale>
#include <ctime>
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

// Passing nullptr queries the category without changing it. A null result becomes an empty string,
// which can never equal an expected locale name.
std::string CategoryLocale(int category) {
    const char* name = std::setlocale(category, nullptr);
    return name != nullptr ? name : "";
}

// The locale as the client sets it: what is only shown Korean, numbers and characters "C".
void RequireKoreanLocale() {
    UseSystemLanguage();
    // If any of these categories is not Korean, the test cannot show Korean behaviour. The ASSERT
    // stops it instead of letting it pass for the wrong reason.
    for (const int category : {LC_MESSAGES, LC_TIME, LC_COLLATE}) {
        ASSERT_EQ(CategoryLocale(category), "ko_KR.UTF-8")
            << category << ": the test runs under ko_KR.UTF-8 (scripts/setup generates it)";
    }
}

TEST(KoreanLocaleWindow, NumbersStayInTheCLocale) {
    // ASSERT_NO_FATAL_FAILURE is needed because a fatal assertion inside a helper only returns
    // from that helper and does not end the test.
    ASSERT_NO_FATAL_FAILURE(RequireKoreanLocale());
    EXPECT_EQ(CategoryLocale(LC_NUMERIC), "C");
    EXPECT_EQ(CategoryLocale(LC_CTYPE), "C");
    // localeconv follows LC_NUMERIC. A "." point and an empty separator confirm that numbers still
    // format as in "C".
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_STREQ(std::localeconv()->thousands_sep, "");
}

// The chooser's dates are the system's Korean ones: a file of an earlier year shows its
// month the Korean way ("2020년 5월 9일"), not "9 May 2020".
TEST(KoreanLocaleWindow, TheFileDialogsDatesAreKorean) {
    ASSERT_NO_FATAL_FAILURE(RequireKoreanLocale());
    test::TempFolder dir;
    dir.Write("old.jpg", "x");
    struct tm when {};
    // tm_year counts from 1900 and tm_mon from zero, so 2020 - 1900 and 4 give May 2020. tm_isdst
    // -1 lets mktime decide daylight saving.
    when.tm_year = 2020 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 9;
    when.tm_hour = 12;
    when.tm_isdst = -1;
    const std::time_t stamp = std::mktime(&when);
    // The access time and the modification time both get the same stamp.
    const struct timespec times[2] = {{stamp, 0}, {stamp, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (dir / "old.jpg").c_str(), times, 0), 0);
    const test::ChooserView view =
        test::ShowChooserOn(dir.path(), "JPG (*.jpg)|*.jpg", {"old.jpg"});
    ASSERT_EQ(view.rows.size(), 1u);
    std::string texts;
    // Joining every column as " [a] [b]" means one search covers whichever column holds the date,
    // and a failure prints every column.
    for (const std::string& text : view.rows.front()) texts += " [" + text + "]";
    EXPECT_NE(texts.find("5월"), std::string::npos) << texts;
    EXPECT_EQ(texts.find("May"), std::string::npos) << texts;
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
        // The joined text is built only for the failure message.
        for (const std::string& button : view.buttons) shown += " " + button;
        EXPECT_NE(std::find(view.buttons.begin(), view.buttons.end(), label), view.buttons.end())
            << label << " among" << shown;
    }
}

TEST(KoreanLocaleWindow, BoxesReadAsEverywhere) {
    ASSERT_NO_FATAL_FAILURE(RequireKoreanLocale());
    std::vector<std::string> shown;
    wxTimer timer;
    // Show blocks in its own event loop, so this timer is the only way to reach the box. It stops
    // itself first so it cannot fire again while handling the box.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* box = dynamic_cast<BoxDialog*>(window);
            if (box == nullptr || !box->IsShownOnScreen()) continue;
            timer.Stop();
            shown = test::toolkit::ShownButtonLabels(box->GetHandle());
            std::sort(shown.begin(), shown.end());
            // The cancel click goes through the box's own handler, as a user's click would, and
            // that click is what makes Show return.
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
    // The list is sorted, not in screen order. Unlike yes and no, cancel carries no mnemonic.
    EXPECT_EQ(shown, (std::vector<std::string>{"아니요(_N)", "예(_Y)", "취소"}));
}

}  // namespace
}  // namespace pellora
