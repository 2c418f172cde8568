/*
 * Korean message box texts in UTF-8 for the send-list build and the send run, as compile-time
 * constants. Code that needs CP949 converts them first, as SendSchedule does with kImmediate.
 */
#pragma once
// Box texts of the send-list build and the send run (UTF-8).

namespace pellora::send_text {

// The build.
inline constexpr const char* kBuildAgain = "전송메시지를 다시 세팅해 주세요.!";
inline constexpr const char* kNoReceiverColumn = "수신번호열 를 선택해주세요.";
inline constexpr const char* kNoCallback = "회신번호를 확인해주세요.";
inline constexpr const char* kBadCombine = "메세지조합기능를 확인해주세요.";
inline constexpr const char* kBadSplit = "분할전송을 확인해주세요.";
inline constexpr const char* kBadRange = "전송범위지정을 확인해주세요.";
inline constexpr const char* kNoSmsText = "전송메세지를 입력해주세요.";
inline constexpr const char* kNoLmsEditor = "LMS 문자 편집창을 실행해 주세요!";
// The leading blank is part of the shown text, as in kNoMmsPicture, kNoMmsText and
// kSummaryCaption.
inline constexpr const char* kNoLmsText = " [LMS] 전송메세지를 입력해주세요.";
inline constexpr const char* kNoMmsEditor = "[MMS] 문자 편집창을 실행해 주세요!";
inline constexpr const char* kNoMmsPicture = " [MMS] 사진을 선택해주세요.";
inline constexpr const char* kNoMmsText = " [MMS] 전송메세지를 입력해주세요.";
// These limits match the 64-byte title limits of LMS and MMS.
inline constexpr const char* kLmsTitleTooLong = "[LMS] 제목이 64바이트 이상입니다.!";
inline constexpr const char* kMmsTitleTooLong = "[MMS] 제목이 64바이트 이상입니다.!";
// The 90 bytes here match kSmsLimit.
inline constexpr const char* kSmsTooLong = "[SMS] 내용이 90바이트 이상입니다.!";
inline constexpr const char* kLmsTooLong = "[LMS] 내용이 2000바이트 이상입니다.!";
inline constexpr const char* kMmsTooLong = "[MMS] 내용이 2000바이트 이상입니다.!";
/// The summary: total, dup, rejected, bad, items.
inline constexpr const char* kSummaryFormat =
    "총 데이터 [%d] 건\n중복제거 [%d] 건\n수신거부 [%d] 건\n번호형식오류 [%d] 건\n전송할 데이터 "
    "[%d] 건";
inline constexpr const char* kSummaryCaption = " 발송데이터 확인!";
// SendSchedule converts this to CP949 and uses it as the send time text of every message of an
// unsplit immediate send.
inline constexpr const char* kImmediate = "즉시전송";

// The run.
inline constexpr const char* kNothingToSend =
    "발송할 데이터가 없습니다. 발송데이터 확인을 눌러주세요!";
// Shown when a send is tried before login; kStreamNotLoggedIn is a separate text.
inline constexpr const char* kNotLoggedIn =
    "[확인] 로그인이 되지 않았습니다. 로그인 후 시도해주세요!";
inline constexpr const char* kCreateFailed = "서버접속 오류입니다. 다시 시도해 주세요!";
inline constexpr const char* kConnectFailed = "서버 접속실패 ::: 다시 시도해 주세요!";
inline constexpr const char* kRequestFailed = "네트워크 에러!. 다시 시도하세요!";
inline constexpr const char* kReadFailed = "네트워크 에러!! 다시 시도해 주세요!";
inline constexpr const char* kPacketError = "패킷 에러! 다시 시도해 주세요.";
inline constexpr const char* kLimitTooLow = "[확인] 잔여한도가 부족합니다!";
inline constexpr const char* kReplyError = "네트워크 에러! 다시 시도해주세요.";
inline constexpr const char* kStreamNotLoggedIn = "로그인이 되어있지 않습니다.";
inline constexpr const char* kNoMmsFile = "MMS 그림화일을 선택해 주시기 바랍니다.";
inline constexpr const char* kUploadFailed = "에러발생! 다시 시도해 주시기 바랍니다.";
inline constexpr const char* kFileServerError = "[MMS] 화일서버 에러입니다.!";
inline constexpr const char* kRecordSendFailed = "네트워크 에러! 다시 시도해 주시기 바랍니다.";

/// Caption of every box but the summary.
inline constexpr const char* kCaption = "알림";

}  // namespace pellora::send_text
