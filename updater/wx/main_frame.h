#pragma once
// CMainFrame: the updater's one window.

#include <wx/frame.h>

#include "updater/updater_services.h"

namespace pellora::updater {

class CPelloraUpdaterView;

/// The window caption.
inline constexpr const char* kFrameCaption = ":::: Updater - [Pellora Updating...]  ";
/// The window's size before it is fitted to the form.
inline constexpr int kFrameWidth = 500;
inline constexpr int kFrameHeight = 215;

/// Fixed-size frame (caption, system menu, minimise and close boxes; no resize border) holding
/// the form, centred on the screen.
class CMainFrame : public wxFrame {
  public:
    explicit CMainFrame(UpdaterServices& services);

    /// Shows the frame, fits it to the form (shrinking only) and starts the run.
    void ShowAndStart();

    /// The form.
    CPelloraUpdaterView* View() const { return m_view; }

  private:
    void OnClose(wxCloseEvent& event);

    CPelloraUpdaterView* m_view = nullptr;
};

}  // namespace pellora::updater
