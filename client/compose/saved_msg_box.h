#pragma once
// The behaviour shared by the saved-message boxes: loading the list, paging, choosing, deleting.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "client/compose/saved_msg_item.h"
#include "client/compose/saved_msg_reply.h"

namespace pellora {

/// What tells one saved-message box from another.
struct SavedMsgBoxConfig {
    std::string name;           ///< the box's name in its title (UTF-8)
    int perPage = 6;            ///< slots on a page
    SavedMessageWidths widths;  ///< members read from the list and their widths
    std::string listPage;       ///< the list page, e.g. "getsmsmsg.jsp"
    std::string deletePage;     ///< the deletion page, e.g. "delsmsmsg.jsp"
};

/// The window side of a saved-message box, as the box logic drives it.
class SavedMsgBoxWindow {
  public:
    virtual ~SavedMsgBoxWindow() = default;
    /// Shows one item per slot (perPage entries; nullptr: the slot is empty).
    virtual void ShowSlots(const std::vector<const CMsgBoxItem*>& slots) = 0;
    /// Sets the window title (UTF-8).
    virtual void SetBoxTitle(const std::string& title) = 0;
    /// Shows an error box owned by the box (UTF-8 text, caption "알림").
    virtual void ShowError(const char* text) = 0;
};

/// Reads one page (a request target) into reply; false when it cannot be read.
using SavedPageReader = std::function<bool(const std::string& target, std::string& reply)>;

/// The logic of a saved-message box without windows. Only items that a ShowPage put into a
/// slot can be chosen or deleted.
class SavedMsgBox {
  public:
    SavedMsgBox(SavedMsgBoxConfig config, SavedMsgBoxWindow& window, SavedPageReader read);

    /// Reads the list of userId into the box; a failure is reported and leaves it empty.
    void LoadMessages(bool loggedIn, const std::string& userId);
    /// Fills the slots with the items of page (from 1).
    void ShowPage(int page);
    /// "<name> - <page> / <page count>".
    std::string TitleText() const;
    /// Sets the window title to TitleText.
    void UpdateTitle();
    /// 이전 and 다음.
    void OnPrevPage();
    void OnNextPage();
    /// 선택 of slot (from 1): the item shown there when its text is not empty; otherwise the
    /// "메시지 내용이 없습니다.!" box and nullptr. The item lives until the next change.
    const CMsgBoxItem* Choose(int slot);
    /// 삭제 of slot (from 1): deletes the item shown there on the server and from the box.
    void Delete(int slot, bool loggedIn, const std::string& userId);
    /// Removes every item.
    void FreeItems();

    /// The page shown, from 1.
    int Page() const { return m_nPage; }
    /// Whether a ShowPage has filled the slots since the list was loaded.
    bool PageShown() const { return !m_shown.empty(); }
    /// The items in the order of the server's reply.
    const std::vector<CMsgBoxItem>& Items() const { return m_listItems; }
    const SavedMsgBoxConfig& Config() const { return m_config; }

  private:
    SavedMsgBoxConfig m_config;
    SavedMsgBoxWindow& m_window;
    SavedPageReader m_read;
    std::vector<CMsgBoxItem> m_listItems;
    std::vector<std::ptrdiff_t> m_shown;  ///< index of the item in each slot, -1 for none
    int m_nPage = 1;
};

}  // namespace pellora
