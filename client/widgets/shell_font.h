#pragma once
// The client's window font.

#include <wx/font.h>

namespace pellora {

/// NanumGothic at the client's standard size.
wxFont ShellFont();

}  // namespace pellora
