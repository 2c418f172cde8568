#pragma once
// The pictures of the program's resources that the picture controls load by name and type.

#include <optional>
#include <string>

namespace pellora {

/// The MMS slot placeholder: resource 279 of type "GIF".
inline constexpr const char* kMmsPlaceholderName = "279";
inline constexpr const char* kMmsPlaceholderType = "GIF";

/// The file holding the resource name of type; nullopt for a resource the program lacks.
std::optional<std::string> PictureResourcePath(const std::string& name, const std::string& type);

}  // namespace pellora
