#pragma once
// The button group below the telephone picture of the long-message editors.

class wxDialog;

namespace pellora {

/// Ids of the editors' buttons.
namespace editor_button {
inline constexpr int kLoad = 1000;         ///< 저장된 메시지 불러오기
inline constexpr int kSpecialChar = 1022;  ///< 특수문자
inline constexpr int kSave = 1026;         ///< 메시지저장
inline constexpr int kReset = 1027;        ///< 초기화
inline constexpr int kCancel = 1028;       ///< 취소
}  // namespace editor_button

/// Adds the framed group of the five buttons to editor, filling its client area from top down.
void AddEditorButtons(wxDialog& editor, int top);

}  // namespace pellora
