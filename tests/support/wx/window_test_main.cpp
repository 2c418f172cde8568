// Entry point of the window tests: starts the toolkit on the test display, makes every toolkit
// assertion fail the running test, ends a test that hangs with what it waited for, and runs the
// tests on the UI thread.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/workbook/reader_child.h"
#include "tests/support/wx/display_check.h"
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

// Names the display server's own log, when the run keeps one.
void PointToDisplayLog() {
    const char* log = std::getenv("PELLORA_DISPLAY_LOG");
    if (log != nullptr && *log != '\0') std::fprintf(stderr, "the display's own log: %s\n", log);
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
    // A test that reads an .xls file starts this program again as its reader child.
    if (const std::optional<int> code = pellora::workbook::RunReaderChild(argc, argv)) {
        return *code;
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    // The toolkit's own reasons for a failed start go to the test's output.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxApp::SetInstance(new WindowTestApp);
    const char* display = std::getenv("DISPLAY");
    const char* name = display != nullptr ? display : "";
    {
        // A connection of our own first says why the display refuses one. It is held until the
        // toolkit has its own, so that the display never sees its last client leave while the
        // toolkit connects.
        const pellora::test::DisplayCheck check;
        if (!check.Accepted()) {
            std::fprintf(stderr,
                         "the toolkit did not start on the display \"%s\", which did not accept "
                         "a connection: %s\n",
                         name, check.Failure().c_str());
            PointToDisplayLog();
            return 1;
        }
        if (!wxEntryStart(argc, argv)) {
            std::fprintf(stderr,
                         "the toolkit did not start on the display \"%s\", which accepted a "
                         "connection of the test's own in %ld ms\n",
                         name, check.Milliseconds());
            PointToDisplayLog();
            return 1;
        }
    }
    wxSetAssertHandler(FailOnAssert);
    wxTheApp->CallOnInit();
    pellora::test::WatchForHangs();
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
