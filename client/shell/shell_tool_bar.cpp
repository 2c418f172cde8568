/*
 * Lays out the toolbar panel left to right from kToolbarItems, placing picture buttons, gap
 * separators and the logo. Each button is recorded by its command number so that Button() can look
 * it up later.
 */
#include "client/shell/shell_tool_bar.h"

#include "client/shell/artwork.h"
#include "client/shell/command_table.h"
#include "client/shell/frame_ids.h"
#include "client/shell/logo_picture.h"
#include "client/widgets/image_tool_button.h"

namespace pellora {

ShellToolBar::ShellToolBar(wxWindow* parent, int id, std::function<void(const std::string&)> hover)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(-1, kHeight), wxBORDER_NONE | wxTAB_TRAVERSAL) {
    SetMinSize(wxSize(-1, kHeight));
    int x = 2;
    const int y = 2;
    for (const ToolbarItem& item : kToolbarItems) {
        // The logo sits at the fixed kLogoLeft, not at x, and x only advances by the logo
        // separator's width.
        if (item.command == cmd::kLogo) {
            m_logo =
                new LogoPicture(this, form::kLogoControl, wxPoint(kLogoLeft, y),
                                wxSize(kLogoRight - kLogoLeft, kButtonHeight), artwork::Logo());
            x += kLogoSeparatorWidth;
            continue;
        }
        // Command 0 marks a plain separator gap.
        if (item.command == 0) {
            x += kSeparatorWidth;
            continue;
        }
        auto* button = new ImageToolButton(
            this, WxIdOf(item.command), wxPoint(x, y), wxSize(kButtonWidth, kButtonHeight),
            artwork::ToolImage("normal", item.image), artwork::ToolImage("hot", item.image),
            artwork::ToolImage("disabled", item.image));
        // A command missing from the command table gets no tooltip and no hover prompt.
        if (const auto info = FindCommand(item.command)) {
            if (!info->tip.empty())
                button->SetToolTip(wxString::FromUTF8(info->tip.data(), info->tip.size()));
            const std::string prompt(info->prompt);
            // The prompt is copied into the lambda so it outlives info, and leaving the button
            // sends an empty text.
            button->SetHoverCallback([hover, prompt](bool in) {
                if (hover) hover(in ? prompt : std::string());
            });
        }
        m_buttons[item.command] = button;
        x += kButtonWidth;
    }
}

ImageToolButton* ShellToolBar::Button(int command) const {
    const auto it = m_buttons.find(command);
    return it == m_buttons.end() ? nullptr : it->second;
}

}  // namespace pellora
