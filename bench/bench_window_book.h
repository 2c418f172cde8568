#pragma once
// The address book of a large account in the real manager under a display: how long its
// opening, a move and a deletion take beyond the server's own replies.

namespace pellora {
class CMainFrame;
class RecordingMessageBoxService;
namespace test {
class SimProcess;
}
}  // namespace pellora

namespace pellora::bench {

/// Fills the logged-in user's address book on sim with entries entries in 50 groups, then
/// opens the manager over frame, moves one group's entries to another group and deletes all but
/// one of them. One line per stage with its seconds, the server's seconds (the same pages read
/// by a plain HTTP client in the same run, and the time of the stage's post), the client's
/// seconds (the difference) and the
/// longest event-loop gap; a stage whose client time passes 1.5 s or whose list is wrong prints
/// "<stage> FAILED". Returns whether every stage met its target.
bool RunBookStages(CMainFrame& frame, test::SimProcess& sim, RecordingMessageBoxService& boxes,
                   int entries);

}  // namespace pellora::bench
