/*
 * Builds the client's window font: NanumGothic at 9 points.
 */
#include "client/widgets/shell_font.h"

namespace pellora {

wxFont ShellFont() { return wxFont(wxFontInfo(9).FaceName("NanumGothic")); }

}  // namespace pellora
