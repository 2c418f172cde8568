#pragma once
// Title seam backed by a toolkit top-level window.

#include <string>

#include "platform/ui_seams.h"

class wxTopLevelWindow;

namespace pellora {

/// Sets the title of one top-level window and writes it to the UI trace.
class WxTitleSink : public TitleSink {
  public:
    /// A sink for window, which must outlive it.
    explicit WxTitleSink(wxTopLevelWindow* window) : m_window(window) {}
    void SetTitle(const std::string& title) override;

  private:
    wxTopLevelWindow* m_window;
};

}  // namespace pellora
