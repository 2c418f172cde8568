#pragma once
// The main frame's address-book command: runs the manager modally over the shared state.

class wxWindow;

namespace pellora {

class HttpClient;
class MessageBoxService;
struct SharedState;

/// Constructs the address-book manager owned by owner over state, runs it modally and destroys
/// it; boxes shows every box, http reads the pages and posts the changes. The numbers it hands
/// over are then in state.m_strNumbers.
void RunAddressBook(wxWindow* owner, SharedState& state, MessageBoxService& boxes,
                    HttpClient& http);

}  // namespace pellora
