#pragma once
// A caption drawn as a small picture (the 수신번호, 회신번호, 예약전송 and 전송범위 labels).

#include <wx/window.h>

#include <string>

namespace pellora {

/// A rounded tag with a word in white on blue.
class WordPicture : public wxWindow {
  public:
    /// The picture of word (UTF-8) as a child of parent.
    WordPicture(wxWindow* parent, const std::string& word);

    /// The word shown (UTF-8).
    const std::string& Word() const { return m_word; }

  private:
    void OnPaint(wxPaintEvent& event);

    std::string m_word;
};

}  // namespace pellora
