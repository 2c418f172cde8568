#pragma once
// The MMS editor's and compose pane's own texts (UTF-8).

namespace pellora::mms_texts {

inline constexpr const char* kCaption = ":::: MMS 문자 편집창";
inline constexpr const char* kNotLoggedIn = "로그인이 되어 있지 않습니다.";
inline constexpr const char* kNothingToSave = "[MMS] 저장할 내용이 없습니다.";
inline constexpr const char* kNoPicture = "[MMS] 저장할 그림이 없습니다.";
inline constexpr const char* kPostFailed = "에러발생! 다시 시도해 주시기 바랍니다.";
inline constexpr const char* kSaved = "[MMS] 메세지 저장완료!";
inline constexpr const char* kNoPath = "화일경로가 존재하지 않습니다.";
inline constexpr const char* kUnsupported = "지원하지 않는 그림파일 입니다.";
inline constexpr const char* kOutOfOrder = "그림화일을 순서대로 선택하세요.!";
inline constexpr const char* kDropOutside = "Drag&drop 위치가 잘못되었습니다.!";
inline constexpr const char* kDropMany = "한개의 파일만 선택해 주세요.!";
inline constexpr const char* kDropNoName = "파일명 오류입니다.!";
inline constexpr const char* kDropNotJpeg = "jpg 그림파일만 지원합니다.!";
/// The file-open dialog's picture type; its patterns are the picture check's endings.
inline constexpr const char* kOpenFilterName = "JPG화일 (*.jpg)";
/// The file-open dialog's second type, in the toolkit's form: every file.
inline constexpr const char* kOpenFilterAll = "All Files(*.*)|*.*";

}  // namespace pellora::mms_texts
