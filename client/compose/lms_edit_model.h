#pragma once
// The LMS editor's behaviour without its window: placeholders, edited flags, limits, counter,
// reset and the steps of saving and loading.

#include <functional>
#include <string>

#include "platform/message_box.h"

namespace pellora {

/// The editor's title, body and counter as the logic reads and writes them. Title and body are
/// CP949 with CR LF line breaks; the counter text is UTF-8.
class LmsEditFields {
  public:
    virtual ~LmsEditFields() = default;
    /// The title's text.
    virtual std::string Title() const = 0;
    /// The body's text.
    virtual std::string Body() const = 0;
    /// Replaces the title's whole text (no change notification follows).
    virtual void SetTitle(const std::string& text) = 0;
    /// Replaces the body's whole text (no change notification follows).
    virtual void SetBody(const std::string& text) = 0;
    /// Sets the byte counter's label.
    virtual void SetCounter(const std::string& utf8) = 0;
    /// Gives the title the focus with the caret at its end.
    virtual void FocusTitle() = 0;
    /// Gives the body the focus with the caret at its end.
    virtual void FocusBody() = 0;
};

/// How a save ended.
enum class LmsSaveOutcome { NotLoggedIn, NothingToSave, Failed, Saved };

/// The box text (UTF-8) and icon of a save outcome.
const char* LmsSaveText(LmsSaveOutcome outcome);
BoxIcon LmsSaveIcon(LmsSaveOutcome outcome);

/// Posts an escaped title and body; 0 on success, else the failing step's code.
using LmsPost = std::function<int(const std::string& title, const std::string& body)>;

/// The editor's state and handlers over its fields.
class LmsEditModel {
  public:
    /// Logic over fields; both flags FALSE.
    explicit LmsEditModel(LmsEditFields& fields);

    /// Placeholders into the title and body; the counter keeps its text.
    void ShowPlaceholders();
    /// The title got the focus: clears its placeholder once.
    void OnSetfocusTitle();
    /// The body got the focus: clears its placeholder once, then updates the counter.
    void OnSetfocusBody();
    /// The title changed: true when it passes its limit and CutTitle is due.
    bool OnChangeTitle() const;
    /// The body changed: true when it passes its limit and CutBody is due; else the counter
    /// shows the body's count.
    bool OnChangeBody();
    /// Cuts the title back to its limit (whole characters) and focuses it; nothing when within.
    void CutTitle();
    /// Cuts the body back to its limit (whole characters), counts it and focuses it; nothing
    /// when within.
    void CutBody();
    /// 초기화 and timer 1: placeholders, counter at zero, both flags FALSE.
    void OnReset();
    /// A saved message was put into the fields: both flags TRUE and the body focused.
    void OnLoaded();
    /// The palette inserts into the body: its placeholder goes first, as on focus.
    void ClearBodyPlaceholder();

    /// The steps of 메시지저장 (the fields and flags stay as they are).
    LmsSaveOutcome Save(bool loggedIn, const LmsPost& post) const;

    bool m_bTitleEdited = false;  ///< the title no longer shows its placeholder
    bool m_bBodyEdited = false;   ///< the body no longer shows its placeholder

  private:
    void UpdateCounter();

    LmsEditFields& m_fields;
};

}  // namespace pellora
