#pragma once
// File chooser seam backed by the toolkit's file dialog.

#include "platform/ui_seams.h"

namespace pellora {

/// Asks for an existing file with the toolkit's open dialog.
class WxFileChooser : public FileChooser {
  public:
    std::optional<std::string> ChooseOpen(const std::string& title, const std::string& filter,
                                          void* window) override;
};

}  // namespace pellora
