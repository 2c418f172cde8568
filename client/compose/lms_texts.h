#pragma once
// The LMS editor's own texts (UTF-8).

namespace pellora::lms_texts {

inline constexpr const char* kCaption = ":::: LMS 문자 편집창";
inline constexpr const char* kTitlePlaceholder = " 제목... ";
inline constexpr const char* kBodyPlaceholder = " 내용... ";
/// The counter as the window first shows it.
inline constexpr const char* kCounterInitial = "0 / 2000 Byte";
/// The counter after a reset.
inline constexpr const char* kCounterZero = "0 / 2000 byte";
inline constexpr const char* kLoadButton = "저장된 메시지 불러오기";
inline constexpr const char* kSpecialCharButton = "특수문자";
inline constexpr const char* kSaveButton = "메시지저장";
inline constexpr const char* kResetButton = "초기화";
inline constexpr const char* kCancelButton = "취소";

inline constexpr const char* kNotLoggedIn = "로그인이 되어 있지 않습니다.";
inline constexpr const char* kNothingToSave = "[LMS] 저장할 내용이 없습니다.";
inline constexpr const char* kPostFailed = "에러발생! 다시 시도해 주시기 바랍니다.";
inline constexpr const char* kSaved = "[LMS] 메세지 저장완료!";

}  // namespace pellora::lms_texts
