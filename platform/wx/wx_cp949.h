#pragma once
// The one conversion between the CP949 texts kept below the widgets and the toolkit's strings,
// made where a widget is filled or read.

#include <wx/string.h>

#include <string>
#include <string_view>

namespace pellora {

/// A CP949 text as the toolkit shows it.
wxString WxFromCp949(std::string_view cp949Text);
/// A toolkit text as CP949.
std::string Cp949FromWx(const wxString& text);
/// A CP949 text with CR LF (or LF) line breaks as an edit holds it, with LF.
wxString WxFromCp949Lines(std::string_view cp949Text);
/// An edit's text as CP949 with CR LF line breaks.
std::string Cp949LinesFromWx(const wxString& text);

}  // namespace pellora
