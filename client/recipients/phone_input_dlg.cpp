/*
 * A borderless pop-up whose multi-line edit collects phone numbers. Its key, paste and text
 * handlers keep the edit to digits and line breaks and to at most kMaxChars characters.
 * SetPosition has to be called before the dialog is shown, because OnInitDialog reads the stored
 * coordinates when the init event arrives. On OK the text goes, converted to CP949 lines, into the
 * caller's string, which the dialog holds by reference and which must therefore outlive it.
 */
#include "client/recipients/phone_input_dlg.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/recipients/import_texts.h"
#include "platform/wx/readable_labels.h"
#include "platform/wx/wx_cp949.h"

namespace pellora {
namespace {

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

// Only the ASCII digits 0 to 9 count; digits of other scripts or full-width digits are refused.
bool Digit(wxChar c) { return c >= '0' && c <= '9'; }

}  // namespace

CPhoneInputDlg::CPhoneInputDlg(std::string& numbers)
    : wxDialog(nullptr, kTemplateId, wxEmptyString, wxDefaultPosition, wxSize(kWidth, kHeight),
               wxBORDER_NONE),
      m_strNumbers(numbers) {
    SetBackgroundColour(*wxWHITE);
    m_editNumbers = new wxTextCtrl(this, kEditId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxTE_MULTILINE | wxVSCROLL | wxTE_DONTWRAP);
    auto* ok = new wxButton(this, wxID_OK, Utf8(import_texts::kPhoneOk));
    auto* cancel = new wxButton(this, wxID_CANCEL, Utf8(import_texts::kPhoneCancel));
    ok->SetDefault();

    auto* help = new wxBoxSizer(wxVERTICAL);
    help->Add(new wxStaticText(this, wxID_ANY, Utf8(import_texts::kPhoneHowTo)), 0, wxBOTTOM, 2);
    auto* rule1 = new wxStaticText(this, wxID_ANY, Utf8(import_texts::kPhoneRule1));
    rule1->Wrap(kWidth - 16);
    help->Add(rule1, 0, wxBOTTOM, 2);
    auto* rule2 = new wxStaticText(this, wxID_ANY, Utf8(import_texts::kPhoneRule2));
    rule2->Wrap(kWidth - 16);
    help->Add(rule2, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(ok, 0);
    buttons->Add(cancel, 0, wxLEFT, 4);

    auto* root = new wxBoxSizer(wxVERTICAL);
    root->Add(m_editNumbers, 1, wxEXPAND | wxALL, 4);
    root->Add(help, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    root->Add(buttons, 0, wxEXPAND | wxALL, 4);
    SetSizer(root);
    UseReadableLabels(*this);

    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    Bind(wxEVT_CHAR_HOOK, &CPhoneInputDlg::OnKeyHook, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, wxID_CANCEL);
    m_editNumbers->Bind(wxEVT_CHAR, &CPhoneInputDlg::OnEditChar, this);
    m_editNumbers->Bind(wxEVT_TEXT_PASTE, &CPhoneInputDlg::OnEditPaste, this);
    m_editNumbers->Bind(wxEVT_TEXT, &CPhoneInputDlg::OnEditText, this);
}

void CPhoneInputDlg::SetPosition(int x, int y, int xOffset) {
    m_nX = x;
    m_nY = y;
    m_nOffsetX = xOffset;
}

void CPhoneInputDlg::OnInitDialog() {
    // The pop-up goes to x + xOffset, y as given to SetPosition; without that call it opens at 0,
    // 0.
    SetSize(m_nX + m_nOffsetX, m_nY, kWidth, kHeight);
    Layout();
    m_editNumbers->SetFocus();
}

void CPhoneInputDlg::OnOK() {
    m_strNumbers = Cp949LinesFromWx(m_editNumbers->GetValue());
    // When the dialog is shown modeless it only records wxID_OK and hides, so a caller using Show
    // reads the result with GetReturnCode.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void CPhoneInputDlg::OnKeyHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    // Returning without Skip swallows Escape, so it neither closes nor cancels the pop-up; only
    // the cancel button does.
    if (key == WXK_ESCAPE) return;  // ignored
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        // Enter makes a new line in the edit and does nothing elsewhere.
        if (FindFocus() == m_editNumbers) event.Skip();
        return;
    }
    event.Skip();
}

void CPhoneInputDlg::OnEditChar(wxKeyEvent& event) {
    // GetUnicodeKey is WXK_NONE for keys with no character, such as the arrows, and control codes
    // like Backspace lie below WXK_SPACE, so both pass; a key reaches the edit only when Skip is
    // called.
    const wxChar c = event.GetUnicodeKey();
    // Digits, control and navigation keys and shortcuts pass; other characters are not typed.
    if (c == WXK_NONE || c < WXK_SPACE || c == WXK_DELETE || event.ControlDown() ||
        event.AltDown() || Digit(c)) {
        event.Skip();
    }
}

void CPhoneInputDlg::OnEditPaste(wxClipboardTextEvent&) {
    // Only the digits and line breaks of the clipboard's text are pasted.
    wxString text;
    // If the clipboard cannot be opened or holds no Unicode text, text stays empty and nothing is
    // pasted. The event is never skipped, so the control's own paste never runs.
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data)) {
            text = data.GetText();
        }
        wxTheClipboard->Close();
    }
    wxString kept;
    for (const wxUniChar c : text) {
        // Carriage returns and dashes are dropped while line feeds are kept, so "010-1234\r\n5678"
        // pastes as "0101234\n5678".
        if (Digit(c) || c == '\n') kept += c;
    }
    if (!kept.empty()) m_editNumbers->WriteText(kept);
}

void CPhoneInputDlg::OnEditText(wxCommandEvent& event) {
    event.Skip();
    const long last = m_editNumbers->GetLastPosition();
    // Anything past kMaxChars is cut from the end, whether it was typed or pasted; with 1,500,010
    // characters the last 10 go.
    if (last > kMaxChars) m_editNumbers->Remove(kMaxChars, last);
}

}  // namespace pellora
