// Entry point of the end-to-end stories: GoogleTest with the hang watch, so that a story that
// waits in vain fails with what it waited for. The programs under test own the display; this
// program opens no window.
#include <gtest/gtest.h>

#include "tests/support/wx/hang_watch.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!::testing::GTEST_FLAG(list_tests)) pellora::test::WatchForHangs();
    return RUN_ALL_TESTS();
}
