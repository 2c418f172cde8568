#pragma once
// The toolkit ids of the frame's commands and framework windows. The command numbers of the
// client reach 57665, but toolkit ids must stay below 32767: this is the one table that maps
// them.

#include <wx/defs.h>

#include "client/shell/command_table.h"

namespace pellora {

/// One command number and the toolkit id that stands for it.
struct WxIdPair {
    int number;  ///< the client's command or window number
    int wxId;    ///< the toolkit id used for it
};

/// Every number of the frame that is 32767 or above, with its toolkit id.
inline constexpr WxIdPair kWxIds[] = {
    {cmd::kSendSms, 12772},     {cmd::kResults, 12774},       {cmd::kReserved, 12776},
    {cmd::kCharge, 12778},      {cmd::kNotice, 12780},        {cmd::kLogin, 12783},
    {cmd::kLogout, 12784},      {cmd::kUserInfo, 12791},      {cmd::kLogo, 12792},
    {cmd::kAddressBook, 12794}, {cmd::kAppAbout, wxID_ABOUT}, {cmd::kAppExit, wxID_EXIT},
    {form::kToolBar, 19392},    {form::kStatusBar, 19393},    {form::kFirstPane, 19648},
};

/// The toolkit id of a number (numbers below 32767 that are not in the table stay as they are).
constexpr int WxIdOf(int number) {
    for (const WxIdPair& pair : kWxIds) {
        if (pair.number == number) return pair.wxId;
    }
    return number;
}

/// The number a toolkit id stands for (the id itself when it is not in the table).
constexpr int NumberOfWxId(int wxId) {
    for (const WxIdPair& pair : kWxIds) {
        if (pair.wxId == wxId) return pair.number;
    }
    return wxId;
}

}  // namespace pellora
