/*
 * Constant UTF-8 strings of the saved-message boxes: four message texts, then five button labels,
 * which the boxes pass through wxString::FromUTF8 when they make their buttons.
 */
#pragma once
// The texts of the saved-message boxes (UTF-8).

namespace pellora::saved_texts {

inline constexpr const char* kNotLoggedIn = "로그인이 되어 있지 않습니다.";
inline constexpr const char* kServerTrouble = "서버와의 통신이 원활하지 않습니다.";
inline constexpr const char* kParseError = "데이터 파싱 오류! 다시 시도 하세요.!";
inline constexpr const char* kNoContent = "메시지 내용이 없습니다.!";
inline constexpr const char* kSelect = "선택";
inline constexpr const char* kDelete = "삭제";
inline constexpr const char* kPrev = "이전";
inline constexpr const char* kNext = "다음";
inline constexpr const char* kClose = "닫기";

}  // namespace pellora::saved_texts
