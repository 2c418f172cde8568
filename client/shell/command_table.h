#pragma once
// The frame's commands: their numbers, menu texts, prompts and when they are enabled.

#include <array>
#include <optional>
#include <string_view>

namespace pellora {

/// Command numbers of the main frame (menu 128, toolbar, framework commands).
namespace cmd {
inline constexpr int kSendSms = 32772;      ///< 문자전송: show form 101
inline constexpr int kResults = 32774;      ///< 결과조회: show form 134
inline constexpr int kReserved = 32776;     ///< 예약조회: show form 138
inline constexpr int kCharge = 32778;       ///< 충전하기: show form 140
inline constexpr int kNotice = 32780;       ///< 공지사항: notice window
inline constexpr int kLogin = 32783;        ///< 로그인
inline constexpr int kLogout = 32784;       ///< 로그아웃
inline constexpr int kUserInfo = 32791;     ///< 회원정보수정
inline constexpr int kLogo = 32792;         ///< the toolbar item that holds the logo
inline constexpr int kAddressBook = 32794;  ///< 주소록
inline constexpr int kAppAbout = 57664;     ///< 도움말 (the framework's about command)
inline constexpr int kAppExit = 57665;      ///< 종료 (the framework's exit command)
}  // namespace cmd

/// Form ids of the four views and the framework's window ids that the frame uses.
namespace form {
inline constexpr int kMain = 101;          ///< the main view
inline constexpr int kResults = 134;       ///< send results
inline constexpr int kReserved = 138;      ///< reservations
inline constexpr int kCharge = 140;        ///< charging
inline constexpr int kFirstPane = 59648;   ///< id of the active view
inline constexpr int kToolBar = 59392;     ///< the toolbar
inline constexpr int kStatusBar = 59393;   ///< the status bar
inline constexpr int kLogoControl = 1001;  ///< the logo picture in the toolbar
}  // namespace form

/// When a command is enabled.
enum class EnableRule { Always, LoggedIn, LoggedOut };

/// One command of the frame.
struct CommandInfo {
    int id;                     ///< command number
    int popup;                  ///< index of its menu pop-up (0..4)
    std::string_view menuText;  ///< text of its menu entry (UTF-8)
    std::string_view prompt;    ///< status-bar prompt (first line of its string), may be empty
    std::string_view tip;       ///< tool tip (second line of its string), may be empty
    EnableRule rule;            ///< when it is enabled
};

/// Texts of the five pop-ups of menu 128, left to right.
inline constexpr std::array<std::string_view, 5> kMenuPopups = {"로그인/아웃", "전송/조회", "충전",
                                                                "보기", "종료"};

/// Every command of menu 128, in menu order.
inline constexpr std::array<CommandInfo, 11> kCommands = {{
    {cmd::kLogin, 0, "로그인", "로그인합니다.", "로그인", EnableRule::LoggedOut},
    {cmd::kLogout, 0, "로그아웃", "로그아웃합니다.", "로그아웃", EnableRule::LoggedIn},
    {cmd::kSendSms, 1, "문자전송", "SMS를 전송합니다.", "SMS전송", EnableRule::LoggedIn},
    {cmd::kResults, 1, "결과조회", "SMS 전송결과를 조회합니다.", "결과조회", EnableRule::LoggedIn},
    {cmd::kReserved, 1, "예약조회", "SMS전송 예약를 조회합니다.", "예약조회", EnableRule::LoggedIn},
    {cmd::kAddressBook, 1, " 주소록", "주소록을 로딩합니다.", "주소록", EnableRule::LoggedIn},
    {cmd::kCharge, 2, "사이버머니충전", "사이버머니를 충전합니다.", "충전하기",
     EnableRule::LoggedIn},
    {cmd::kNotice, 3, "공지사항", "공지사항을 출력합니다.", "공지사항", EnableRule::Always},
    {cmd::kUserInfo, 3, "회원정보수정", "", "", EnableRule::LoggedIn},
    {cmd::kAppAbout, 3, "도움말", "프로그램 정보와 버전 정보, 저작권 정보를 표시합니다", "정보",
     EnableRule::Always},
    {cmd::kAppExit, 4, "종료", "응용 프로그램을 종료하기 위해 문서를 저장할 것인지 묻습니다",
     "종료", EnableRule::Always},
}};

/// One toolbar item: a command with its image index, or a separator (command 0).
struct ToolbarItem {
    int command;  ///< command number, 0 for a separator
    int image;    ///< index into the image strips, -1 for none
};

/// The toolbar items left to right; the logo item (kLogo) is the last.
inline constexpr std::array<ToolbarItem, 12> kToolbarItems = {{
    {cmd::kLogin, 0},
    {cmd::kLogout, 1},
    {0, -1},
    {cmd::kSendSms, 2},
    {cmd::kResults, 3},
    {cmd::kReserved, 4},
    {cmd::kAddressBook, 5},
    {cmd::kCharge, 6},
    {0, -1},
    {cmd::kNotice, 7},
    {cmd::kAppExit, 8},
    {cmd::kLogo, -1},
}};

/// The command's entry, or nullopt for a number that is no command of the frame.
std::optional<CommandInfo> FindCommand(int id);

/// Whether the command is enabled in the given login state (unknown commands: false).
bool CommandEnabled(int id, bool loggedIn);

}  // namespace pellora
