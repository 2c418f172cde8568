#pragma once
// The message-box service: every box of the programs goes through one MessageBoxService.

#include <string>

#include "platform/owner_window.h"

namespace pellora {

/// Icon of a box.
enum class BoxIcon { None, Error, Warning, Information, Question };
/// Buttons of a box.
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
/// The button that closed a box.
enum class BoxResult { Ok, Cancel, Yes, No };

/// One box to show. Texts are UTF-8 (display text).
struct BoxRequest {
    std::string text;
    std::string caption = "알림";
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    /// Who owns the box, for the trace: "free" (no owner window; the main window stays usable),
    /// or the owner's role ("frame", "view", "dialog", ...).
    std::string owner = "free";
    /// Window that owns the box; none for a free box.
    OwnerWindow window;
};

/// Shows boxes and returns the button chosen.
class MessageBoxService {
  public:
    virtual ~MessageBoxService() = default;
    /// Shows the box (writing it to the UI trace) and returns the answer.
    virtual BoxResult Show(const BoxRequest& request) = 0;
};

/// Name of an icon in the UI trace ("error", "warning", "none", ...).
const char* BoxIconName(BoxIcon icon);

}  // namespace pellora
