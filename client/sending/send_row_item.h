#pragma once
// One message to one recipient of the built send list.

#include "client/sending/shared_text.h"

namespace pellora {

/// One message of the send list, in the order the send run transmits them. Texts are CP949.
/// A text common to many messages of a build (the callback, a batch's send time, a text without
/// placeholders) is held once and shared by their items.
class CSendRowItem {
  public:
    SharedText m_strMessage;     ///< body after placeholder replacement, line breaks as LF
    SharedText m_strSubject;     ///< LMS and MMS title; empty for SMS
    SharedText m_strCallbackNo;  ///< the callback number
    SharedText m_strPhone;       ///< the recipient number
    SharedText m_strSendTime;    ///< "즉시전송" or "%Y-%m-%d %H:%M:%S"
    SharedText m_strPreview;     ///< body with each CR LF shown as two blanks, held only when it
                                 ///< is not the message with each LF shown as two blanks (see
                                 ///< PreviewText), and only until the preview grid shows it
    int m_nPreviewRow = 0;       ///< its number in the preview grid (1, 2, 3 ...)
};

}  // namespace pellora
