/*
 * Drives a saved-message box without windows. LoadMessages fills m_listItems from the server's
 * list page, and ShowPage maps one page's items into slots and records their indexes in m_shown.
 * Choose and Delete act only through those recorded indexes. Every visible result goes to the
 * SavedMsgBoxWindow, and every server read goes through the injected reader.
 */
#include "client/compose/saved_msg_box.h"

#include "client/compose/saved_msg_pager.h"
#include "client/compose/saved_msg_texts.h"
#include "platform/http_get.h"

namespace pellora {

SavedMsgBox::SavedMsgBox(SavedMsgBoxConfig config, SavedMsgBoxWindow& window, SavedPageReader read)
    : m_config(std::move(config)), m_window(window), m_read(std::move(read)) {}

void SavedMsgBox::LoadMessages(bool loggedIn, const std::string& userId) {
    // Both lists are cleared first, so each failure below leaves an empty box with no slot to
    // choose; m_nPage is left as it is.
    m_listItems.clear();
    m_shown.clear();
    if (!loggedIn) {
        m_window.ShowError(saved_texts::kNotLoggedIn);
        return;
    }
    std::string reply;
    // An empty reader counts as a server failure.
    if (!m_read || !m_read(BuildTarget(m_config.listPage, {{"cid", userId}}), reply)) {
        m_window.ShowError(saved_texts::kServerTrouble);
        return;
    }
    SavedListParse parsed = ParseSavedMessages(reply, userId, m_config.widths);
    if (!parsed.ok) {
        m_window.ShowError(saved_texts::kParseError);
        return;
    }
    m_listItems = std::move(parsed.items);
}

void SavedMsgBox::ShowPage(int page) {
    // Every slot starts empty (-1 and nullptr). Filling stops at the first slot for which
    // SavedSlotIndex gives no item, so the later slots stay empty. ShowPage does not change
    // m_nPage.
    m_shown.assign(static_cast<std::size_t>(m_config.perPage), -1);
    std::vector<const CMsgBoxItem*> slots(static_cast<std::size_t>(m_config.perPage), nullptr);
    for (int slot = 1; slot <= m_config.perPage; ++slot) {
        const auto index = SavedSlotIndex(m_listItems.size(), m_config.perPage, page, slot);
        if (!index) break;
        m_shown[static_cast<std::size_t>(slot - 1)] = static_cast<std::ptrdiff_t>(*index);
        slots[static_cast<std::size_t>(slot - 1)] = &m_listItems[*index];
    }
    m_window.ShowSlots(slots);
}

std::string SavedMsgBox::TitleText() const {
    return m_config.name + " - " + std::to_string(m_nPage) + " / " +
           std::to_string(SavedPageCount(m_listItems.size(), m_config.perPage));
}

void SavedMsgBox::UpdateTitle() { m_window.SetBoxTitle(TitleText()); }

void SavedMsgBox::OnPrevPage() {
    if (m_nPage > 1) --m_nPage;
    ShowPage(m_nPage);
    UpdateTitle();
}

void SavedMsgBox::OnNextPage() {
    // The page moves on only while items lie beyond it. With 6 per page on page 2, 13 items give
    // 12 < 13 and page 3, while 12 items keep page 2.
    if (static_cast<std::size_t>(m_config.perPage) * static_cast<std::size_t>(m_nPage) <
        m_listItems.size()) {
        ++m_nPage;
    }
    ShowPage(m_nPage);
    UpdateTitle();
}

const CMsgBoxItem* SavedMsgBox::Choose(int slot) {
    const CMsgBoxItem* item = nullptr;
    if (slot >= 1 && static_cast<std::size_t>(slot) <= m_shown.size()) {
        // m_shown maps the 1-based slot to an item index; -1 means the slot was shown empty.
        const std::ptrdiff_t index = m_shown[static_cast<std::size_t>(slot - 1)];
        if (index >= 0) item = &m_listItems[static_cast<std::size_t>(index)];
    }
    if (item == nullptr || item->m_szMsg.empty()) {
        m_window.ShowError(saved_texts::kNoContent);
        return nullptr;
    }
    return item;
}

void SavedMsgBox::Delete(int slot, bool loggedIn, const std::string& userId) {
    if (!loggedIn) {
        m_window.ShowError(saved_texts::kNotLoggedIn);
        return;
    }
    // An out-of-range or empty slot is ignored without an error box.
    if (slot < 1 || static_cast<std::size_t>(slot) > m_shown.size()) return;
    const std::ptrdiff_t index = m_shown[static_cast<std::size_t>(slot - 1)];
    if (index < 0) return;
    const std::string& idx = m_listItems[static_cast<std::size_t>(index)].m_szIdx;
    std::string reply;
    if (!m_read ||
        !m_read(BuildTarget(m_config.deletePage, {{"cid", userId}, {"idx", idx}}), reply)) {
        m_window.ShowError(saved_texts::kServerTrouble);
        return;
    }
    // The reply's content is not examined: the page was read, so the deletion counts as done.
    m_listItems.erase(m_listItems.begin() + index);
    // When the deletion empties the current page, the box steps back a page; on page 1 it stays
    // there and shows the empty page.
    if (SavedPageEmpty(m_listItems.size(), m_config.perPage, m_nPage)) {
        OnPrevPage();
        return;
    }
    ShowPage(m_nPage);
    UpdateTitle();
}

void SavedMsgBox::FreeItems() {
    m_listItems.clear();
    m_shown.clear();
}

}  // namespace pellora
