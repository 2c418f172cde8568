#pragma once
// The main view's and the callback dialog's own texts (UTF-8).

namespace pellora::texts {

inline constexpr const char* kNotLoggedIn = "로그인이 되어 있지 않습니다.";
inline constexpr const char* kServerTrouble = "서버와의 통신이 원활하지 않습니다.";
inline constexpr const char* kPostFailed = "에러발생! 다시 시도해 주시기 바랍니다.";
inline constexpr const char* kNothingToSave = "저장할 내용이 없습니다.";
inline constexpr const char* kSaved = "메세지 저장완료!";
inline constexpr const char* kDeleteQuestionTail = "을 삭제 하시겠습니까?";
inline constexpr const char* kDeleted = "삭제 되었습니다.!";
inline constexpr const char* kNothingToDelete = "삭제할 데이터가 없습니다!";

}  // namespace pellora::texts
