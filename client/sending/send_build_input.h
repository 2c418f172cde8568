#pragma once
// What the send-list build reads from the main view and the open editor, and the view's side
// effects it drives, as plain types.

#include <array>
#include <ctime>
#include <string>

namespace pellora {

/// The form's values after they were read from the controls. Texts are CP949; an item
/// selection is -1 when nothing is selected.
struct SendBuildForm {
    int msgType = 0;                                   ///< 0 SMS, 1 LMS, 2 MMS
    bool dedupe = true;                                ///< 1003 중복제거
    bool ownReject = true;                             ///< 1004 자체수신거부
    int reserve = 0;                                   ///< 0 immediate, 1 reserved
    bool split = false;                                ///< control 1033
    std::array<bool, 4> combine{};                     ///< 1007, 1008, 1011, 1012
    std::array<int, 4> combineColumn{-1, -1, -1, -1};  ///< selected item of each column list
    std::array<std::string, 4> combineText;            ///< window text of each column list
    int receiverColumn = -1;                           ///< selected item of 1024 (0 is the prompt)
    int callbackSelection = -1;                        ///< selected item of 1013
    std::string callbackText;                          ///< its text
    std::string splitInterval;                         ///< window text of 1032
    std::string splitCount;                            ///< window text of 1006
    std::string sendFrom;                              ///< control 1009
    std::string sendTo;                                ///< control 1010
    std::string smsText;                               ///< window text of 1047, CR LF line breaks
    std::time_t reserveDate = 0;  ///< the date picker's value (local date used)
    std::string reserveHour;      ///< text of the selected item of 1016
    std::string reserveMinute;    ///< text of the selected item of 1030
};

/// One picture slot of the MMS compose pane.
struct PictureSlot {
    std::string path;  ///< empty: no picture
    int width = 0;
    int height = 0;
};

/// An open LMS editor or MMS editor (with its compose pane), as the build reads it.
class SendEditorSource {
  public:
    virtual ~SendEditorSource() = default;
    /// The title was edited (it no longer shows its placeholder).
    virtual bool TitleEdited() const = 0;
    /// The title's text (CP949).
    virtual std::string TitleText() const = 0;
    /// The body was edited (LMS: the editor's body; MMS: the compose pane's body edit).
    virtual bool BodyEdited() const = 0;
    /// The body's text (CP949, CR LF line breaks).
    virtual std::string BodyText() const = 0;
    /// MMS: the compose pane's three picture slots in slot order.
    virtual std::array<PictureSlot, 3> PictureSlots() const { return {}; }
};

/// The view's controls that the build drives.
class SendBuildControls {
  public:
    virtual ~SendBuildControls() = default;
    /// The lowered last position: the view's m_strSendTo becomes text and is shown in 1010.
    virtual void SetSendTo(const std::string& text) = 0;
    /// m_progressSend gets the range 0 to max.
    virtual void SetProgressRange(int max) = 0;
    /// m_progressSend's position.
    virtual void SetProgress(int position) = 0;
    /// Enables or disables the buttons 1031 and 1036.
    virtual void EnableBuildButtons(bool enable) = 0;
    /// The grid model now holds the preview: show it.
    virtual void PreviewWritten() = 0;
};

}  // namespace pellora
