#pragma once
// The process groups a test program starts, ended with it however it ends: by its own clean-up,
// or, when the runner kills it for taking too long (no clean-up runs), by a watcher process
// that outlives it.

#include <sys/types.h>

namespace pellora::test {

/// Puts the process group (a started child made its own group leader) under watch: it is ended
/// when the test program ends while it is still watched.
void WatchGroup(pid_t group);

/// Stops watching the group (it has ended, or its owner ends it itself).
void ForgetGroup(pid_t group);

}  // namespace pellora::test
