#pragma once
// The display backend the window toolkit uses, chosen before it starts.

namespace pellora {

/// The toolkit's backend variable and the backend chosen when the user has set none.
inline constexpr const char* kToolkitBackendVariable = "GDK_BACKEND";
inline constexpr const char* kToolkitBackend = "x11";

/// Sets GDK_BACKEND to "x11" unless the user has set it (to a non-empty value): on a Wayland
/// session the windows then run through XWayland, where a program may place its own windows.
/// Call before the toolkit starts; programs started afterwards inherit the choice.
void ChooseX11Backend();

}  // namespace pellora
