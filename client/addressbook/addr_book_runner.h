#pragma once
// The main frame's address-book command: runs the manager modally over the frame's state.

namespace pellora {

class CMainFrame;

/// Constructs the address-book manager for the frame, runs it modally and destroys it; the
/// frame then hands over its m_strNumbers.
void RunAddressBook(CMainFrame& frame);

}  // namespace pellora
