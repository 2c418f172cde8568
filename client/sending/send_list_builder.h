#pragma once
// The send-list build behind 발송데이터 미리보기: checks, recipients, duplicate and reject
// removal, range, placeholders, schedule, byte limits, estimate and preview.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/recipients/grid_model.h"
#include "client/sending/recipient_record.h"
#include "client/sending/send_build_input.h"
#include "client/sending/send_list.h"
#include "client/shell/shared_state.h"
#include "platform/message_box.h"
#include "platform/ui_seams.h"

namespace pellora {

/// The view's members a build writes.
struct SendBuildTarget {
    SendList& list;       ///< m_listSend
    int& estimatedBytes;  ///< m_nEstimatedBytes
    int& imageCount;      ///< m_nImageCount
    bool& combined;       ///< m_bCombined
};

/// How a build ended.
enum class SendBuildOutcome {
    Ignored,      ///< a send connection exists: nothing happened
    Refused,      ///< m_bCombined was set: the standing list was kept
    CheckFailed,  ///< a check failed (its box was shown); the list is empty
    LimitFailed,  ///< a byte limit failed (its box was shown); the list is empty
    Built         ///< the list and the preview were built and the summary shown
};

/// The counts of the summary box.
struct SendBuildCounts {
    int total = 0;
    int duplicates = 0;
    int rejected = 0;
    int bad = 0;
    int items = 0;
};

/// Builds the send list from the grid and the form. One object lives beside the view. A build
/// runs whole in OnPreviewSendData, or in steps (Start, Step until it is done, Finish) so that
/// the caller can hand the event loop back between them.
class SendListBuilder {
  public:
    /// Gives the numbers (CP949) of every active reject list, every occurrence.
    using RejectLoader = std::function<std::vector<std::string>()>;

    /// A builder reading and writing the frame's state and the grid, showing its boxes owned by
    /// viewWindow, reading the time from clock.
    SendListBuilder(SharedState& state, GridModel& grid, MessageBoxService& boxes,
                    const Clock& clock, RejectLoader loadRejects, OwnerWindow viewWindow = {});
    ~SendListBuilder();

    /// OnPreviewSendData: form is what the controls hold (read just before); lms and mms the
    /// open editors (null when closed); sendConnectionOpen true while a run's connection exists.
    SendBuildOutcome OnPreviewSendData(const SendBuildForm& form, const SendEditorSource* lms,
                                       const SendEditorSource* mms, bool sendConnectionOpen,
                                       SendBuildTarget target, SendBuildControls& controls);

    /// The first step of OnPreviewSendData: the checks, the recipients and their order. False
    /// when the build ended here (its box was shown; Finish gives how it ended).
    bool Start(const SendBuildForm& form, const SendEditorSource* lms, const SendEditorSource* mms,
               bool sendConnectionOpen, SendBuildTarget target, SendBuildControls& controls);
    /// Builds messages, then writes the preview, for about budget; true when only Finish is
    /// left. The grid keeps its content until every message was built.
    bool Step(std::chrono::steady_clock::duration budget);
    /// The last step: the box of the build (its summary or a byte limit's message) and the
    /// buttons; returns how the build ended.
    SendBuildOutcome Finish();
    /// A build was started and has not finished.
    bool Running() const { return m_job != nullptr; }

    /// The counts of the last build that reached its summary.
    const SendBuildCounts& LastCounts() const { return m_counts; }

    /// CollectRecipients: fills the recipient list from the grid for the form's columns and
    /// returns the number of data rows with a bad number.
    int CollectRecipients(const SendBuildForm& form);
    /// The recipient list (filled only while a build runs).
    const std::vector<RecipientRecord>& Recipients() const { return m_recipients; }
    /// ClearRecipients and ClearRejects: empty the working lists.
    void ClearRecipients();
    void ClearRejects();

  private:
    struct Job;

    void Box(const std::string& utf8Text);
    bool CheckText(const SendBuildForm& form, const SendEditorSource* lms,
                   const SendEditorSource* mms, SendBuildTarget& target);
    bool Collect(const std::chrono::steady_clock::time_point& until);
    void BeginOrder();
    void EndOrder();
    bool BuildItems(const std::chrono::steady_clock::time_point& until);
    bool WritePreview(const std::chrono::steady_clock::time_point& until);
    void FailLimit(const char* utf8Text);

    SharedState& m_state;
    GridModel& m_grid;
    MessageBoxService& m_boxes;
    const Clock& m_clock;
    RejectLoader m_loadRejects;
    OwnerWindow m_window;
    std::vector<RecipientRecord> m_recipients;
    std::vector<std::string> m_rejects;
    SendBuildCounts m_counts;
    std::unique_ptr<Job> m_job;
    SendBuildOutcome m_outcome = SendBuildOutcome::Ignored;
};

}  // namespace pellora
