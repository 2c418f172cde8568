#pragma once
// The address book's texts (UTF-8; boxes and captions).

namespace pellora::addr_texts {

inline constexpr const char* kCaption = ":::: 주소록";
inline constexpr const char* kRoot = "주소록";
inline constexpr const char* kHeadings =
    " , 1,60;이 름, 1,90; 전화번호, 1,120; 메 모 , 1,240; 등록일 , 1,170";
inline constexpr const char* kInput = "입력";
inline constexpr const char* kClose = "닫기";

inline constexpr const char* kNotLoggedIn = "로그인이 되어 있지 않습니다.";
inline constexpr const char* kServerTrouble = "서버와의 통신이 원활하지 않습니다.";
inline constexpr const char* kParseError = "데이터 파싱 오류! 다시 시도 하세요.!";
inline constexpr const char* kNothingChosen = "발송 데이터을 선택하세요.";
/// " %d 건 데이터이동 완료!\n\n  총 [%d] 건 " with the count and the running total.
inline constexpr const char* kHandedOver = " %d 건 데이터이동 완료!\n\n  총 [%d] 건 ";

// Context menu.
inline constexpr const char* kMenuNewGroup = "신규그룹생성";
inline constexpr const char* kMenuNewEntries = "신규 주소록 등록";
inline constexpr const char* kMenuMove = "주소록 이동";
inline constexpr const char* kMenuDelete = "주소록 삭제";

// Changes.
inline constexpr const char* kPostFailed = "에러발생! 다시 시도해 주시기 바랍니다.";
inline constexpr const char* kNoGroupName = "그룹이름을 입력하세요!";
inline constexpr const char* kDuplicateGroup = "그룹이름이 중복됩니다.!";
inline constexpr const char* kNoEntryData = "데이터를 입력해 주세요.";
inline constexpr const char* kNoneTicked = "선택된 데이터가 없습니다.";
inline constexpr const char* kSameGroup = "이동할 그룹이 동일합니다.";
inline constexpr const char* kEditEmpty = "데이터를 입력해주세요!.";
/// "[%s] --> [%s] 로 %d 건 이동완료.!"
inline constexpr const char* kMoved = "[%s] --> [%s] 로 %d 건 이동완료.!";
/// "%s 그룹의 선택된 %d 개 데이터를 삭제하시겠습니까?"
inline constexpr const char* kDeleteQuestion = "%s 그룹의 선택된 %d 개 데이터를 삭제하시겠습니까?";
/// "[%s] 그룹 %d 건 삭제완료.!"
inline constexpr const char* kDeleted = "[%s] 그룹 %d 건 삭제완료.!";

// File import (파일등록); its other boxes are the recipient imports' (import_texts.h).
inline constexpr const char* kImportButton = "파일등록(xls,txt)";
inline constexpr const char* kImportFilter =
    "텍스트화일 (*.txt) |*.txt| 엑셀화일 (*.xls, *.xlsx) |*.xls;*.xlsx||";
inline constexpr const char* kSheetCaption = ":::: 엑셀시트선택";
inline constexpr const char* kUnsupportedExt = "지원하지 않는 확장자입니다.";
inline constexpr const char* kTooFewColumns = "엑셀 시트열이 부족합니다.!";
/// "%d 개의 데이터가 입력되었습니다." with the number of entries imported.
inline constexpr const char* kImported = "%d 개의 데이터가 입력되었습니다.";

}  // namespace pellora::addr_texts
