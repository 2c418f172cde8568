/*
 * Names the numeric control ids of the main view's form and of the callback-number dialog, grouped
 * by the part of the form each control belongs to. The view binds its button, choice, radio and
 * check-box handlers by these ids, so a number changed here must still match the control the form
 * builds with it. The ids are inline constexpr, so every file that includes the header shares one
 * value for each.
 */
#pragma once
// Control ids of the main view's form (form 101) and of the callback-number dialog.

namespace pellora::view_id {

// Imports.
inline constexpr int kExcelFile = 1000;
inline constexpr int kSheetCombo = 1037;
inline constexpr int kSheetName = 1019;
inline constexpr int kTextFile = 1022;
inline constexpr int kDelimiterCombo = 1038;
inline constexpr int kDelimiter = 1020;
inline constexpr int kDirectInput = 1039;
inline constexpr int kImportProgress = 1029;
// Balance.
inline constexpr int kBalance = 1043;
inline constexpr int kPrice = 1044;
inline constexpr int kCount = 1045;
inline constexpr int kRefreshBalance = 1026;
// Send options.
inline constexpr int kReceiverCol = 1024;
inline constexpr int kCallback = 1013;
inline constexpr int kCallbackManage = 1049;
inline constexpr int kImmediate = 1014;
inline constexpr int kReserved = 1041;
inline constexpr int kReserveDate = 1025;
inline constexpr int kHour = 1016;
inline constexpr int kMinute = 1030;
inline constexpr int kSendFrom = 1009;
inline constexpr int kSendTo = 1010;
inline constexpr int kSplit = 1033;
inline constexpr int kSplitCount = 1006;
inline constexpr int kSplitInterval = 1032;
// The view binds the four check boxes kCombine1 to kCombine4, in this order, to OnCombine(1)
// through OnCombine(4).
inline constexpr int kCombine1 = 1007;
inline constexpr int kCombineList1 = 1017;
inline constexpr int kCombine2 = 1008;
inline constexpr int kCombineList2 = 1018;
inline constexpr int kCombine3 = 1011;
inline constexpr int kCombineList3 = 1021;
inline constexpr int kCombine4 = 1012;
inline constexpr int kCombineList4 = 1046;
// Message.
inline constexpr int kTypeSms = 1054;
inline constexpr int kTypeLms = 1055;
inline constexpr int kTypeMms = 1057;
inline constexpr int kMessage = 1047;
inline constexpr int kByteCount = 1034;
inline constexpr int kLoadMessage = 1005;
inline constexpr int kSpecialChar = 1051;
inline constexpr int kSaveMessage = 1023;
// Building and sending.
inline constexpr int kDedupe = 1003;
inline constexpr int kOwnReject = 1004;
inline constexpr int kRejectRegister = 1035;
inline constexpr int kResetSend = 1027;
inline constexpr int kDeleteRow = 1028;
inline constexpr int kPreview = 1031;
inline constexpr int kSend = 1036;
inline constexpr int kSendProgress = 1040;
inline constexpr int kGrid = 1042;

// Callback-number dialog (template 272).
inline constexpr int kCallbackDialog = 272;
// These values repeat kDeleteRow and kExcelFile; they stay apart only because they name controls
// of the dialog's own window, not the view's.
inline constexpr int kCallbackListCtrl = 1028;
inline constexpr int kCallbackDelete = 1000;

}  // namespace pellora::view_id
