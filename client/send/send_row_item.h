#pragma once
// One message to one recipient of the built send list.

#include <string>

namespace pellora {

/// One message of the send list, in the order the send run transmits them. Texts are CP949.
class CSendRowItem {
  public:
    std::string m_strMessage;     ///< body after placeholder replacement, line breaks as LF
    std::string m_strSubject;     ///< LMS and MMS title; empty for SMS
    std::string m_strCallbackNo;  ///< the callback number
    std::string m_strPhone;       ///< the recipient number
    std::string m_strSendTime;    ///< "즉시전송" or "%Y-%m-%d %H:%M:%S"
    std::string m_strPreview;     ///< body with each CR LF shown as two blanks (until the
                                  ///< preview grid shows it)
    int m_nPreviewRow = 0;        ///< its number in the preview grid (1, 2, 3 ...)
};

}  // namespace pellora
