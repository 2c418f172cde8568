#pragma once
// File chooser seam backed by the toolkit's file dialog.

#include "platform/ui_seams.h"

namespace pellora {

/// Asks for existing files with the toolkit's open dialog.
class WxFileChooser : public FileChooser {
  protected:
    std::optional<std::vector<std::string>> Show(const FileOpenRequest& request) override;
};

}  // namespace pellora
