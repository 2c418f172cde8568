/*
 * Converts between CP949 texts and the toolkit's strings by way of UTF-8, each direction through
 * the cp949 helpers; the line forms also swap CR LF and LF.
 */
#include "platform/wx/wx_cp949.h"

#include "platform/cp949.h"

namespace pellora {

wxString WxFromCp949(std::string_view cp949Text) {
    const std::string utf8 = cp949::ToUtf8(cp949Text);
    return wxString::FromUTF8(utf8.data(), utf8.size());
}

std::string Cp949FromWx(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // The view is bounded by length(), so the buffer's terminating NUL is not passed to the
    // conversion.
    return cp949::FromUtf8(std::string_view(utf8.data(), utf8.length()));
}

wxString WxFromCp949Lines(std::string_view cp949Text) {
    return WxFromCp949(cp949::CrLfToLf(cp949Text));
}

std::string Cp949LinesFromWx(const wxString& text) { return cp949::LfToCrLf(Cp949FromWx(text)); }

}  // namespace pellora
