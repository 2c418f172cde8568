#pragma once
// The main job on generated data without a display: every stage against its floor.

namespace pellora::bench {

/// Runs the stages import_text, import_xlsx, import_xls, dedupe, build_preview and stream on
/// rows generated recipients, repeats runs of each stage and its floor; stops at the first
/// stage that fails. Returns the exit status (0 when every stage worked).
int RunPlain(int rows, int repeats);

}  // namespace pellora::bench
