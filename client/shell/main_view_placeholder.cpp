/*
 * Builds an empty, borderless white panel whose window id is form::kMain.
 */
#include "client/shell/main_view_placeholder.h"

#include "client/shell/command_table.h"

namespace pellora {

MainViewPlaceholder::MainViewPlaceholder(wxWindow* parent)
    : wxPanel(parent, form::kMain, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
    SetBackgroundColour(*wxWHITE);
}

}  // namespace pellora
