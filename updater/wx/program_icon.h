#pragma once
// The program's icon, drawn by the program itself.

#include <wx/bitmap.h>

namespace pellora::updater {

/// The 32 x 32 program icon.
wxBitmap ProgramIconBitmap();

}  // namespace pellora::updater
