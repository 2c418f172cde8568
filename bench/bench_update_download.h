#pragma once
// The updater's download under a display: what taking a flood to the download's bound costs in
// resident memory, against refusing the same flood at its head.

namespace pellora::bench {

/// Runs the stage update_download: the built updater (with boxes that answer themselves)
/// against the simulator, repeats times each way, alternately. Returns the exit status (0 when
/// every run ended as a failed download should).
int RunUpdateDownload(int repeats);

}  // namespace pellora::bench
