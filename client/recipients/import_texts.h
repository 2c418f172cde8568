/*
 * UTF-8 texts for the imports' message boxes, grid headers, list prompts, dialog labels and
 * file-dialog filters. grid_layout converts the header and list texts to CP949 before they reach
 * the grid or the lists. import_file_dialogs hands the title and filters to the file chooser
 * unconverted.
 */
#pragma once
// The recipient imports' own texts (UTF-8; grid and list texts are converted to CP949).

namespace pellora::import_texts {

// Boxes (caption "알림").
inline constexpr const char* kNoPath = "화일경로가 존재하지 않습니다.";
inline constexpr const char* kCannotOpenWorkbook = "엑셀화일을 열수 없습니다.";
inline constexpr const char* kCancelled = "취소 되었습니다.";
inline constexpr const char* kChooseDelimiter = "구분자를 먼저 선택해주세요!";
inline constexpr const char* kPathWord = "화일경로";
inline constexpr const char* kPathMissingTail = " 가 존재하지 않습니다.";
inline constexpr const char* kBadFormat = "화일포맷이 잘못되었습니다. 확인바랍니다.";
inline constexpr const char* kNoNumbers = "전화번호 데이터가 없습니다.";
inline constexpr const char* kFileTooLarge =
    "화일이 너무 큽니다. 256MB 이하의 화일만 열수 있습니다.";

// Grid headers and list items.
inline constexpr const char* kNumberHeader = " 번 호 ";
inline constexpr const char* kColumnFormat = "%d 열";
inline constexpr const char* kPlainColumnHeader = " 1 열 ";
inline constexpr const char* kPhoneHeader = " 전화번호 ";
// kReceiverHeader replaces the header of the marked receiver column. kReceiverPrompt is item 0 of
// the receiver list, and kColumnPrompt is item 0 of the four column lists.
inline constexpr const char* kReceiverHeader = "수신번호";
inline constexpr const char* kReceiverPrompt = "수신번호열 선택";
inline constexpr const char* kColumnPrompt = "열선택";
inline constexpr const char* kSheetPrompt = "시트선택";
inline constexpr const char* kNoDelimiter = "구분자없음";

// Dialogs.
inline constexpr const char* kSheetDialogCaption = "사용하실 엑셀시트를 선택하세요";
inline constexpr const char* kPhoneOk = "입력";
inline constexpr const char* kPhoneCancel = "취소";
inline constexpr const char* kPhoneHowTo = "*번호입력방법";
inline constexpr const char* kPhoneRule1 = "1.전화번호는 \"-\" 없이 입력해     주세요!";
inline constexpr const char* kPhoneRule2 = "2. 한줄에 한개의 전화번호만 입력하세요.";

// File dialogs.
inline constexpr const char* kOpenTitle = "열기";
inline constexpr const char* kWorkbookFilter = "엑셀화일 (*.xls, *.xlsx) | *.xls;*.xlsx||";
inline constexpr const char* kTextFilter = "텍스트화일 (*.txt) | *.txt||";

}  // namespace pellora::import_texts
