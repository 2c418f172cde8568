#pragma once
// The state that more than one window reads, kept by the main frame. Texts are CP949 bytes.
// The frame's window and the editors docked at its edge are reached through main_frame_state.h.

#include <string>

namespace pellora {

/// Login, record values and send settings shared by the main frame, the main view and the
/// editors. The main frame owns the one instance.
struct SharedState {
    // Login.
    bool m_bLogin = false;     ///< logged in
    std::string m_strId;       ///< user id as typed
    std::string m_strPasswd;   ///< password as typed (never written anywhere in clear)
    std::string m_szVersion;   ///< program version from update.ini (at most 19 bytes)
    std::string m_szWorkDir;   ///< working directory
    std::string m_szEnvPath;   ///< full path of Env.cfg
    int m_nRejectCount = 0;    ///< numbers on the reject lists
    std::string m_strNumbers;  ///< transfer text of numbers into the grid

    // Record values repeated in every send record.
    std::string m_szRecordTag = "0.0";  ///< at most 20 bytes
    std::string m_szLoginValue;         ///< accepted login reply's value as decimal text
    std::string m_szLoginText;          ///< accepted login reply's text
    std::string m_szReplyField1;        ///< last accepted check reply, text 1 (4 bytes)
    std::string m_szReplyField2;        ///< text 2 (25 bytes); send time of immediate records
    std::string m_szReplyField3;        ///< text 3 (8 bytes)

    // Send settings written by the send-list build, read by the send run.
    std::string m_strSmsBody;
    std::string m_strBody;
    std::string m_strTitle;
    std::string m_strImagePath1, m_strImagePath2, m_strImagePath3;
    int m_nImageWidth1 = 0, m_nImageWidth2 = 0, m_nImageWidth3 = 0;
    int m_nImageHeight1 = 0, m_nImageHeight2 = 0, m_nImageHeight3 = 0;
    std::string m_strReserveDate, m_strReserveHour, m_strReserveMinute;
    std::string m_strCombineCol1, m_strCombineCol2, m_strCombineCol3, m_strCombineCol4;
    std::string m_strCallback;
    std::string m_strRangeFrom, m_strRangeTo;
    std::string m_strSplitCount, m_strSplitInterval;
};

}  // namespace pellora
