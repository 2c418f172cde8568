#pragma once
// The number-entry pop-up of 직접입력: one phone number per line, handed over in m_strNumbers.

#include <wx/dialog.h>

#include <string>

class wxTextCtrl;
class wxKeyEvent;

namespace pellora {

/// Dialog 152: a pop-up without border or caption below the 직접입력 button, holding a
/// multi-line edit that takes digits and line breaks, and the buttons 입력 and 취소.
class CPhoneInputDlg : public wxDialog {
  public:
    /// Dialog and control ids.
    static constexpr int kTemplateId = 152;
    static constexpr int kEditId = 1001;
    /// Characters the edit holds at most.
    static constexpr long kMaxChars = 1'500'000;
    /// Size of the pop-up in pixels.
    static constexpr int kWidth = 310;
    static constexpr int kHeight = 270;

    /// The pop-up without a parent window; 입력 writes the edit's text into numbers (the main
    /// frame's m_strNumbers).
    explicit CPhoneInputDlg(std::string& numbers);

    using wxDialog::SetPosition;
    /// Where the pop-up goes: x + xOffset, y in screen coordinates.
    void SetPosition(int x, int y, int xOffset);

    /// Moves and sizes the pop-up and limits the edit.
    void OnInitDialog();

    /// 입력: the edit's whole text (CP949, CR LF line breaks) into m_strNumbers, also when it is
    /// empty; ends with OK.
    void OnOK();

    /// The edit 1001.
    wxTextCtrl* Edit() const { return m_editNumbers; }

  private:
    void OnKeyHook(wxKeyEvent& event);
    void OnEditChar(wxKeyEvent& event);
    void OnEditPaste(wxClipboardTextEvent& event);
    void OnEditText(wxCommandEvent& event);

    std::string& m_strNumbers;
    wxTextCtrl* m_editNumbers = nullptr;
    int m_nX = 0;
    int m_nY = 0;
    int m_nOffsetX = 0;
};

}  // namespace pellora
