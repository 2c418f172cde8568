#pragma once
// The pictures the client draws itself (client/res): toolbar strips, logo, icon.

#include <wx/bitmap.h>
#include <wx/icon.h>

#include <string>

namespace pellora::artwork {

/// Size of one toolbar image.
inline constexpr int kToolImage = 55;

/// Folder holding the pictures: "res" beside the executable when present, else the source
/// tree's client/res.
std::string ResourceFolder();

/// The image of one toolbar strip ("normal", "hot" or "disabled") at index; invalid when the
/// file is missing.
wxBitmap ToolImage(const std::string& strip, int index);

/// The logo (248 x 63); invalid when missing.
wxBitmap Logo();

/// The application icon; invalid when missing.
wxIcon AppIcon();

}  // namespace pellora::artwork
