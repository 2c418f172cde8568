// Entry point of the window tests: starts the toolkit on the test display, makes every toolkit
// assertion fail the running test, ends a test that hangs with what it waited for, and runs the
// tests on the UI thread.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/wx/hang_watch.h"

namespace {

class WindowTestApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data()
        << " " << msg.utf8_str().data();
}

}  // namespace

// The macro also defines wxGetApp(), which the tests do not call.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#endif
wxIMPLEMENT_APP_NO_MAIN(WindowTestApp);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    wxApp::SetInstance(new WindowTestApp);
    if (!wxEntryStart(argc, argv)) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "the toolkit did not start on the display \"%s\"\n",
                     display != nullptr ? display : "");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    pellora::test::WatchForHangs();
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
