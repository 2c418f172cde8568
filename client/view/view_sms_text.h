#pragma once
// The main view's SMS text: its byte counter, the 90-byte cut, its keys, saving it and the saved
// box.

#include <string>
#include <utility>

#include "client/view/view_popup.h"

class wxKeyEvent;

namespace pellora {

class CPellora2View;

/// Counts and cuts the view's SMS text (m_editMessage), keeps its paste and copy keys, saves it
/// on the web server and opens the saved box.
class ViewSmsText {
  public:
    /// The SMS text of view; savedBox runs the saved box (empty: none).
    ViewSmsText(CPellora2View& view, ViewModalRunner savedBox)
        : m_view(view), m_savedBox(std::move(savedBox)) {}

    /// The text changed: the counter, or the cut when it is over the limit.
    void OnChangeMessage();
    /// The text got the focus: the counter.
    void OnSetfocusMessage();
    /// 메세지저장하기.
    void OnSaveMessage();
    /// 저장된 메세지 불러오기 through the saved box the view was handed.
    void OnLoadMessage();
    /// A key pressed in the text: Ctrl+V and Ctrl+C paste and copy there.
    void OnMessageKey(wxKeyEvent& event);
    /// A key anywhere in the view: the frame's editing keys do nothing there.
    void OnViewCharHook(wxKeyEvent& event);
    /// The text as CP949 with CR LF line breaks.
    std::string MessageText() const;
    /// A CP949 text in place of the text, as a change like typing.
    void PutSmsText(const std::string& cp949Text);
    /// A CP949 text typed at the caret, replacing the selection.
    void TypeIntoSmsText(const std::string& cp949Text);

  private:
    void CutMessage();

    CPellora2View& m_view;
    ViewModalRunner m_savedBox;
    bool m_bCutPending = false;  // a cut back to the limit is on its way
};

}  // namespace pellora
