#pragma once
// The values and control states of the main view's form, kept without any window so that the
// rules of its options and of its reset can be run and tested on their own. The view writes
// this state to its controls and reads the controls back into it.

#include <ctime>
#include <string>
#include <vector>

#include "client/form/message_type.h"

namespace pellora {

/// Items and selection of a drop-down list (-1: no selection).
struct ComboState {
    std::vector<std::string> items;  ///< CP949 texts
    int selection = -1;
    bool enabled = true;

    /// The selected item's text, empty without a selection.
    std::string SelectedText() const;
    /// Replaces the items by the given ones and selects the first.
    void Refill(std::vector<std::string> newItems);
    /// Drops every item and the selection.
    void Empty();
};

/// What the form's controls hold. Texts are CP949.
struct MainViewForm {
    // Values exchanged with the controls.
    int m_nMsgType = kMsgSms;       ///< 0 SMS, 1 LMS, 2 MMS (radios 1054, 1055, 1057)
    bool m_bDedupe = true;          ///< 1003 중복제거
    bool m_bOwnReject = true;       ///< 1004 자체수신거부
    int m_nReserve = 0;             ///< 0 즉시 (1014), 1 예약 (1041)
    bool m_bSplit = false;          ///< 1033 분할전송
    bool m_bCombine1 = false;       ///< 1007 <@1@>
    bool m_bCombine2 = false;       ///< 1008 <@2@>
    bool m_bCombine3 = false;       ///< 1011 <@3@>
    bool m_bCombine4 = false;       ///< 1012 <@4@>
    std::string m_strSheetName;     ///< control 1019
    std::string m_strDelimiter;     ///< control 1020
    std::string m_strSendFrom;      ///< 1009 부터
    std::string m_strSendTo;        ///< 1010 까지
    std::time_t m_timeReserve = 0;  ///< first value of the date picker
    std::time_t m_dateReserve = 0;  ///< the date picker's value (1025)

    // The lists.
    ComboState m_comboSheet;          ///< control 1037
    ComboState m_comboDelimiter;      ///< control 1038
    ComboState m_comboReceiverCol;    ///< control 1024
    ComboState m_comboCallback;       ///< 1013 (sorted)
    ComboState m_comboHour;           ///< control 1016
    ComboState m_comboMinute;         ///< control 1030
    ComboState m_comboSplitInterval;  ///< control 1032
    ComboState m_comboCombine1;       ///< control 1017
    ComboState m_comboCombine2;       ///< control 1018
    ComboState m_comboCombine3;       ///< control 1021
    ComboState m_comboCombine4;       ///< control 1046

    // Other control states.
    std::string m_strSplitCount;                 ///< text of the split count edit 1006
    bool m_bSplitCountEnabled = true;            ///< control 1006
    bool m_bReserveDateEnabled = true;           ///< control 1025
    bool m_bMessageEnabled = true;               ///< the SMS text 1047
    std::string m_strByteCount = "0 / 90 byte";  ///< the counter 1034

    /// Tick of placeholder n (1 to 4).
    bool& Combine(int n);
    /// Column list of placeholder n (1 to 4).
    ComboState& CombineList(int n);
};

}  // namespace pellora
