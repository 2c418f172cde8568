#pragma once
// A bound on every window test's time, so that a test that hangs fails with what it waited for.

namespace pellora::test {

/// From now on, a test that runs longer than its bound (PELLORA_TEST_HANG_SECONDS, 150 s by
/// default: below the test runner's own limit) ends the program with a report on the error
/// output: the test's name, the wait it was in (CurrentWait) and the call stack of the thread
/// that ran it.
void WatchForHangs();

}  // namespace pellora::test
