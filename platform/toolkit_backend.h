#pragma once
// The display backend the window toolkit uses, chosen before it starts.

namespace pellora {

/// The toolkit's backend variable and the one backend the programs run on.
inline constexpr const char* kToolkitBackendVariable = "GDK_BACKEND";
inline constexpr const char* kToolkitBackend = "x11";

/// Sets GDK_BACKEND to "x11", whatever the user has set: the windows are placed beside and over
/// each other on the screen, which a Wayland client cannot do, so on a Wayland session they
/// run through XWayland. Call before the toolkit starts; programs started afterwards inherit
/// the choice.
void ChooseX11Backend();

}  // namespace pellora
