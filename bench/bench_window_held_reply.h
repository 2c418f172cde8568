#pragma once
// The window waiting on a web page whose reply the service holds for seconds.

namespace pellora {
class CPellora2View;
class RecordingMessageBoxService;
namespace test {
class SimProcess;
}
}  // namespace pellora

namespace pellora::bench {

/// 잔액 새로고침 in the logged-in view with the simulator holding the balance page 3 s: prints
/// "held_page_read seconds=... longest_gap_ms=...", followed by "held_page_read FAILED" when the
/// gap passed its target of 100 ms; only "held_page_read FAILED" when the read did not work.
/// True when the read worked.
bool HeldPageRead(CPellora2View& view, test::SimProcess& sim, RecordingMessageBoxService& boxes);

}  // namespace pellora::bench
