/*
 * Sets a window's title from UTF-8 text and writes the title to the UI trace, even when there is
 * no window.
 */
#include "platform/wx/wx_title_sink.h"

#include <wx/toplevel.h>

#include "platform/ui_trace.h"

namespace pellora {

void WxTitleSink::SetTitle(const std::string& title) {
    if (m_window != nullptr) m_window->SetTitle(wxString::FromUTF8(title.data(), title.size()));
    ui_trace::Title(title);
}

}  // namespace pellora
