#pragma once
// The window every saved-message box is built on: the list logic, timer 1, the paging and
// closing buttons, the 선택 and 삭제 buttons of each slot, and the end of a choice.

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "client/compose/saved_msg_box.h"

namespace pellora {

class MainViewHost;
class MessageBoxService;

/// A modal saved-message box. A derived box builds its controls, calls WireButtons, and
/// supplies the loading step, the choice, the slots and the main view its owner belongs to.
class SavedMsgBoxDialog : public wxDialog, protected SavedMsgBoxWindow {
  public:
    ~SavedMsgBoxDialog() override;

    /// Opens the box (OnInitDialog), centred, then runs it: wxID_OK when a message was chosen,
    /// wxID_CANCEL otherwise.
    int ShowModal() override;

    /// Loads the list and arms the first page; runs once.
    virtual void OnInitDialog() = 0;
    /// 선택 of slot n (from 1).
    virtual void OnSelect(int n) = 0;
    /// 이전 and 다음.
    void OnPrevPage();
    void OnNextPage();
    /// 삭제 of slot n (from 1).
    void OnDelete(int n);
    /// 닫기 and the close box: every item goes, the box ends with wxID_CANCEL.
    void OnCancel();

    /// The list, page and title logic.
    const SavedMsgBox& Box() const { return m_box; }
    /// Whether timer 1 is still to show a page.
    bool PagePending() const { return m_timer.IsRunning(); }

  protected:
    /// A box on the template templateId with caption (UTF-8) and style, reading its pages in
    /// pieces of readSize bytes.
    SavedMsgBoxDialog(wxWindow* parent, int templateId, const char* caption, long style,
                      SavedMsgBoxConfig config, std::size_t readSize);

    /// Enter and Esc swallowed; 이전, 다음, 닫기 and the close box; the 선택 and 삭제 buttons of
    /// each slot (in slot order) to OnSelect and OnDelete; timer 1 to showing the page.
    void WireButtons(std::span<const int> selectIds, std::span<const int> deleteIds);
    /// The main view the box reads the login and the user from; nullptr for none.
    virtual MainViewHost* MainView() const = 0;
    bool LoggedIn() const;
    std::string UserId() const;
    /// The first step of OnInitDialog: empties and loads the list; false when it ran before.
    bool LoadOnce();
    /// Whether OnInitDialog has run.
    bool InitDone() const { return m_bInitDone; }
    /// A message was handed on: every item goes, the box ends with wxID_OK.
    void EndChosen();

    // SavedMsgBoxWindow.
    void SetBoxTitle(const std::string& title) override;

    SavedMsgBox m_box;
    wxTimer m_timer;  ///< timer 1: shows page m_nPage once

  private:
    void OnTimer(wxTimerEvent& event);

    bool m_bInitDone = false;
};

/// An editor's messageBox entry: runs a Box (constructed with boxes and no parent) with the
/// editor as owner; true when a message was chosen. boxes must outlive every box.
template <typename Box, typename Editor>
std::function<bool(Editor&)> SavedBoxRunner(MessageBoxService& boxes) {
    return [&boxes](Editor& editor) {
        Box dlg(boxes, nullptr);
        dlg.SetOwner(&editor);
        return dlg.ShowModal() == wxID_OK;
    };
}

}  // namespace pellora
