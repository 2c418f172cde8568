/*
 * Looks commands up in kCommands by linear search and decides from each entry's rule whether it is
 * enabled in the current login state; unknown numbers count as disabled.
 */
#include "client/shell/command_table.h"

namespace pellora {

std::optional<CommandInfo> FindCommand(int id) {
    for (const CommandInfo& info : kCommands) {
        if (info.id == id) return info;
    }
    return std::nullopt;
}

bool CommandEnabled(int id, bool loggedIn) {
    const std::optional<CommandInfo> info = FindCommand(id);
    if (!info) return false;
    switch (info->rule) {
        case EnableRule::Always:
            return true;
        case EnableRule::LoggedIn:
            return loggedIn;
        case EnableRule::LoggedOut:
            return !loggedIn;
    }
    return false;
}

}  // namespace pellora
