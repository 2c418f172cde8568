#pragma once
// One saved message as the saved-message boxes hold it.

#include <string>

namespace pellora {

/// One saved LMS or MMS message (an SMS message fills only the identifier and the text). Texts
/// are CP949 with LF line breaks, each already cut to its field's width.
struct CMsgBoxItem {
    std::string m_szIdx;    ///< the server's identifier ("idx"), at most 15 bytes
    std::string m_szTitle;  ///< the title ("title"), at most 67 bytes
    std::string m_szMsg;    ///< the text ("msg"): at most 127 bytes (SMS) or 3999 (LMS, MMS)
    std::string m_szImg1;   ///< server name of the first picture ("img1"), at most 255 bytes
    std::string m_szImg2;   ///< the same for the second picture ("img2")
    std::string m_szImg3;   ///< the same for the third picture ("img3")
};

}  // namespace pellora
