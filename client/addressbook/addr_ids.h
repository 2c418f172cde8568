#pragma once
// Window ids of the address-book manager and the toolkit ids of its menu commands.

namespace pellora::addr_id {

inline constexpr int kTree = 1058;  ///< the groups
inline constexpr int kList = 1028;  ///< the entries of the selected group

// Context-menu commands: their numbers and the toolkit ids standing for them (toolkit ids stay
// below 32767).
inline constexpr int kCmdNewGroup = 32796;    ///< 신규그룹생성 (root)
inline constexpr int kCmdNewEntries = 32797;  ///< 신규 주소록 등록 (group)
inline constexpr int kCmdMove = 32798;        ///< 주소록 이동 (group)
inline constexpr int kCmdDelete = 32799;      ///< 주소록 삭제 (group)

/// The toolkit id of a menu command number.
constexpr int WxIdOfCommand(int command) { return command - 20000; }
/// The command number of a toolkit id.
constexpr int CommandOfWxId(int wxId) { return wxId + 20000; }

}  // namespace pellora::addr_id
