#pragma once
// The main view as the windows it opens reach it (the editors, the saved-message boxes and the
// palettes), without the view's class. The main frame's side is MainFrameState.

#include <string>

class wxWindow;

namespace pellora {

class HttpClient;
class MessageBoxService;
class ViewPopup;
struct SharedState;

/// What the main view keeps for the windows it opens. CPellora2View is the one implementation.
class MainViewHost {
  public:
    /// The view's window: the parent and owner of the windows it opens.
    virtual wxWindow& Window() = 0;
    /// The main frame's shared state (login, user id, work folder).
    virtual SharedState& State() = 0;
    /// The box service of the view and of the windows it opens.
    virtual MessageBoxService& Boxes() = 0;
    /// The HTTP client of the view and of the windows it opens.
    virtual HttpClient& Http() = 0;
    /// Puts a CP949 text (LF or CR LF breaks) into the SMS text in place of what it held, as a
    /// change like typing: the counter shows its count and the byte cut runs on it.
    virtual void PutSmsText(const std::string& cp949Text) = 0;
    /// Types a CP949 text into the SMS text at its caret, replacing its selection; counted and
    /// cut as typing is.
    virtual void TypeIntoSmsText(const std::string& cp949Text) = 0;
    /// A pop-up's close routine: the view forgets it.
    virtual void PopupClosed(ViewPopup* popup) = 0;
    /// An editor closes: the message type goes back to SMS and the send setup is reset.
    virtual void ResetToSms() = 0;

  protected:
    ~MainViewHost() = default;
};

}  // namespace pellora
