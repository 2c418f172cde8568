/*
 * Turns the recipient grid and the send form into the send list behind the preview. It checks the
 * form, copying its values into the shared state, and collects the grid rows whose numbers are
 * valid. It orders those rows, dropping duplicates and rejected numbers on request, then builds
 * one CSendRowItem per position of the chosen range, with placeholders replaced, byte limits
 * checked and send times taken from a schedule. A successful build writes the preview into the
 * grid, marks the target combined and shows a summary box. Every failure shows an error box. The
 * recipient and reject buffers are freed after a success or a limit failure.
 */
#include "client/send/send_list_builder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>

#include "client/send/recipient_collector.h"
#include "client/send/send_estimate.h"
#include "client/send/send_order.h"
#include "client/send/send_preview.h"
#include "client/send/send_schedule.h"
#include "client/send/send_text_rules.h"
#include "client/send/send_texts.h"
#include "client/send/send_time.h"
#include "platform/cp949.h"

namespace pellora {

namespace {

using send_rules::LeadingNumber;
using send_rules::WithoutRecordBytes;

// The limits are compared with size() of CP949 strings, so they count bytes: title 64, SMS 90, LMS
// and MMS 2000.
constexpr std::size_t kTitleLimit = 64;
constexpr std::size_t kSmsLimit = 90;
constexpr std::size_t kLongLimit = 2000;

// The placeholder at index n is replaced by the text of the column chosen for combine slot n.
const std::array<const char*, 4> kPlaceholders = {"<@1@>", "<@2@>", "<@3@>", "<@4@>"};

// Indexes 0 to 3 map to the four combine-column settings. Any other index lands on the fourth.
std::string& CombineColumnSetting(SharedState& state, int n) {
    switch (n) {
        case 0:
            return state.m_strCombineCol1;
        case 1:
            return state.m_strCombineCol2;
        case 2:
            return state.m_strCombineCol3;
        default:
            return state.m_strCombineCol4;
    }
}

// Each MMS check starts from empty picture slots, so no picture of an earlier build is kept.
void ClearPictures(SharedState& state) {
    state.m_strImagePath1.clear();
    state.m_strImagePath2.clear();
    state.m_strImagePath3.clear();
    state.m_nImageWidth1 = state.m_nImageWidth2 = state.m_nImageWidth3 = 0;
    state.m_nImageHeight1 = state.m_nImageHeight2 = state.m_nImageHeight3 = 0;
}

// position must be 0 to 2, the size of the three arrays.
void SetPicture(SharedState& state, int position, const PictureSlot& slot) {
    std::string* paths[3] = {&state.m_strImagePath1, &state.m_strImagePath2,
                             &state.m_strImagePath3};
    int* widths[3] = {&state.m_nImageWidth1, &state.m_nImageWidth2, &state.m_nImageWidth3};
    int* heights[3] = {&state.m_nImageHeight1, &state.m_nImageHeight2, &state.m_nImageHeight3};
    *paths[position] = slot.path;
    *widths[position] = slot.width;
    *heights[position] = slot.height;
}

// Keeps a long long inside int range: 3,000,000,000 becomes INT_MAX.
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Progress updates are thinned to about one per percent: the build pumps no messages, so only
// the last value of each step can ever be seen.
class ProgressPacer {
  public:
    // m_step is a hundredth of total, at least 1: a total of 250 gives 2, and a total of 50 gives
    // 1.
    ProgressPacer(SendBuildControls& controls, long long total)
        : m_controls(controls), m_step(std::max<long long>(1, total / 100)) {}
    void Advance(long long pass) {
        // With a step of 2, passes 2, 4, 6 and so on are shown. A last odd pass is not shown.
        if (pass - m_last >= m_step) {
            m_controls.SetProgress(ClampToInt(pass));
            m_last = pass;
        }
    }

  private:
    SendBuildControls& m_controls;
    long long m_step;
    long long m_last = 0;
};

}  // namespace

// viewWindow becomes the owner window of every box the builder shows. When loadRejects is empty,
// the reject list is empty.
SendListBuilder::SendListBuilder(SharedState& state, GridModel& grid, MessageBoxService& boxes,
                                 const Clock& clock, RejectLoader loadRejects, void* viewWindow)
    : m_state(state),
      m_grid(grid),
      m_boxes(boxes),
      m_clock(clock),
      m_loadRejects(std::move(loadRejects)),
      m_window(viewWindow) {}

// Every error box of the builder shares one caption, the error icon and the view as owner.
void SendListBuilder::Box(const std::string& utf8Text) {
    BoxRequest box;
    box.text = utf8Text;
    box.caption = send_text::kCaption;
    box.icon = BoxIcon::Error;
    box.owner = "view";
    box.window = m_window;
    m_boxes.Show(box);
}

// shrink_to_fit gives back the memory a large grid's records took.
void SendListBuilder::ClearRecipients() {
    m_recipients.clear();
    m_recipients.shrink_to_fit();
}

void SendListBuilder::ClearRejects() {
    m_rejects.clear();
    m_rejects.shrink_to_fit();
}

// A ticked placeholder with a negative column selection uses column 0, and an unticked one gets
// -1. The valid rows fill m_recipients, and the return value is the count of rows dropped for
// their number.
int SendListBuilder::CollectRecipients(const SendBuildForm& form) {
    RecipientColumns columns;
    columns.receiver = form.receiverColumn;
    for (std::size_t n = 0; n < 4; ++n) {
        columns.placeholder[n] = form.combine[n] ? std::max(form.combineColumn[n], 0) : -1;
    }
    return pellora::CollectRecipients(m_grid, columns, m_recipients);
}

bool SendListBuilder::CheckText(const SendBuildForm& form, const SendEditorSource* lms,
                                const SendEditorSource* mms, SendBuildTarget& target) {
    // msgType 1 reads the LMS editor, 2 the MMS editor, and any other value the form's SMS text. A
    // title is kept only when the editor reports it edited. A body left unedited counts as missing
    // even when it has text.
    if (form.msgType == 1) {
        if (lms == nullptr) {
            Box(send_text::kNoLmsEditor);
            return false;
        }
        m_state.m_strTitle = lms->TitleEdited() ? WithoutRecordBytes(lms->TitleText()) : "";
        m_state.m_strBody = WithoutRecordBytes(lms->BodyText());
        if (m_state.m_strBody.empty() || !lms->BodyEdited()) {
            Box(send_text::kNoLmsText);
            return false;
        }
        return true;
    }
    if (form.msgType == 2) {
        ClearPictures(m_state);
        if (mms == nullptr) {
            Box(send_text::kNoMmsEditor);
            return false;
        }
        m_state.m_strTitle = mms->TitleEdited() ? WithoutRecordBytes(mms->TitleText()) : "";
        m_state.m_strBody = WithoutRecordBytes(mms->BodyText());
        int filled = 0;
        // Slots with a path are packed to the front in order, and filled counts them.
        for (const PictureSlot& slot : mms->PictureSlots()) {
            if (!slot.path.empty()) SetPicture(m_state, filled++, slot);
        }
        if (filled == 0) {
            Box(send_text::kNoMmsPicture);
            return false;
        }
        // The image count is set before the body check, so it stays set when that check fails.
        target.imageCount = filled;
        if (m_state.m_strBody.empty() || !mms->BodyEdited()) {
            Box(send_text::kNoMmsText);
            return false;
        }
        return true;
    }
    m_state.m_strSmsBody = WithoutRecordBytes(form.smsText);
    if (m_state.m_strSmsBody.empty()) {
        Box(send_text::kNoSmsText);
        return false;
    }
    return true;
}

void SendListBuilder::FailLimit(const char* utf8Text, SendBuildTarget& target,
                                SendBuildControls& controls) {
    // A limit failure leaves an empty list, a zero estimate and zero progress, and turns the build
    // buttons back on.
    target.list.clear();
    target.estimatedBytes = 0;
    controls.SetProgress(0);
    ClearRejects();
    ClearRecipients();
    controls.EnableBuildButtons(true);
    Box(utf8Text);
}

SendBuildOutcome SendListBuilder::OnPreviewSendData(const SendBuildForm& form,
                                                    const SendEditorSource* lms,
                                                    const SendEditorSource* mms,
                                                    bool sendConnectionOpen, SendBuildTarget target,
                                                    SendBuildControls& controls) {
    // A run is taking items from the list: it is not replaced under it.
    if (sendConnectionOpen) return SendBuildOutcome::Ignored;
    // 1. The grid shows the preview of the last build.
    if (target.combined) {
        // Refused returns before anything is cleared, so the last list and its estimate stay.
        Box(send_text::kBuildAgain);
        return SendBuildOutcome::Refused;
    }
    // 2. A fresh start.
    target.estimatedBytes = 0;
    target.imageCount = 0;
    ClearRecipients();
    target.list.clear();

    // 3. to 8. The checks.
    if (form.receiverColumn <= 0) {
        Box(send_text::kNoReceiverColumn);
        return SendBuildOutcome::CheckFailed;
    }
    // A negative selection means no callback number, which then fails below as empty.
    m_state.m_strCallback = form.callbackSelection < 0 ? "" : WithoutRecordBytes(form.callbackText);
    if (m_state.m_strCallback.empty()) {
        Box(send_text::kNoCallback);
        return SendBuildOutcome::CheckFailed;
    }
    // A combine selection still on the prompt item counts as no column. The setting is stored
    // before the check, so even a failing value reaches the state.
    const std::string prompt = cp949::FromUtf8("열선택");
    for (int n = 0; n < 4; ++n) {
        if (!form.combine[n]) continue;
        CombineColumnSetting(m_state, n) = form.combineText[n];
        if (form.combineText[n].empty() || form.combineText[n] == prompt) {
            Box(send_text::kBadCombine);
            return SendBuildOutcome::CheckFailed;
        }
    }
    if (form.split) {
        m_state.m_strSplitInterval = form.splitInterval;
        m_state.m_strSplitCount = form.splitCount;
        if (form.splitInterval.empty() || form.splitCount.empty() ||
            LeadingNumber(form.splitCount) < 1) {
            Box(send_text::kBadSplit);
            return SendBuildOutcome::CheckFailed;
        }
    }
    m_state.m_strRangeFrom = form.sendFrom;
    m_state.m_strRangeTo = form.sendTo;
    // Only the start must be at least 1. A send-to below the start gives no passes and an empty
    // list that is still Built.
    if (form.sendFrom.empty() || form.sendTo.empty() || LeadingNumber(form.sendFrom) < 1) {
        Box(send_text::kBadRange);
        return SendBuildOutcome::CheckFailed;
    }
    if (!CheckText(form, lms, mms, target)) return SendBuildOutcome::CheckFailed;

    // Reservation.
    std::string reservedText;
    // A reservation gives the local date plus hour and minute with seconds fixed at 00, for
    // example hour 14 and minute 30 ending in " 14:30:00". Without one, reservedText stays empty.
    if (form.reserve == 1) {
        m_state.m_strReserveDate = send_time::FormatLocal(form.reserveDate, send_time::kDateFormat);
        m_state.m_strReserveHour = form.reserveHour;
        m_state.m_strReserveMinute = form.reserveMinute;
        reservedText = m_state.m_strReserveDate + " " + m_state.m_strReserveHour + ":" +
                       m_state.m_strReserveMinute + ":00";
    }

    // Recipients, order, duplicates and reject lists.
    const int bad = CollectRecipients(form);
    SendBuildCounts counts;
    counts.bad = bad;
    // total counts the dropped rows with the valid ones: 95 valid and 5 bad give 100.
    counts.total = static_cast<int>(m_recipients.size()) + bad;
    const std::vector<std::string>* rejects = nullptr;
    // Without a loader the reject list is empty but still passed.
    if (form.ownReject) {
        m_rejects = m_loadRejects ? m_loadRejects() : std::vector<std::string>{};
        rejects = &m_rejects;
    }
    // order.positions indexes m_recipients in send order, after duplicates and rejects are
    // removed.
    const SendOrder order = OrderRecipients(m_recipients, form.dedupe, rejects);
    counts.duplicates = order.duplicates;
    counts.rejected = order.rejected;

    // Range, in positions of the send order.
    const int from = LeadingNumber(form.sendFrom);
    int to = LeadingNumber(form.sendTo);
    const int available = static_cast<int>(order.positions.size());
    // from and to are 1-based positions of that order. With 80 positions and a range of 1 to 100,
    // to becomes 80, and the form's send-to field shows 80.
    if (available < to) {
        to = available;
        controls.SetSendTo(std::to_string(to));
    }
    // passes is the count of items the loop makes, never negative: 1 to 80 gives 80, and 90 to 80
    // gives 0.
    const long long passes = std::max<long long>(0, static_cast<long long>(to) - from + 1);
    controls.SetProgressRange(ClampToInt(passes));
    // The buttons are turned off only here, after every check has passed.
    controls.EnableBuildButtons(false);

    // The schedule.
    const bool split = form.split;
    // Without a split, the schedule gets 1 per group and an interval of 0.
    const int per = split ? LeadingNumber(m_state.m_strSplitCount) : 1;
    const int interval = split ? LeadingNumber(m_state.m_strSplitInterval) : 0;
    const std::time_t base = std::chrono::system_clock::to_time_t(m_clock.Now());
    SendSchedule schedule(reservedText, split, per, interval, base);

    // The texts and which placeholders they hold.
    const bool longType = form.msgType == 1 || form.msgType == 2;
    const std::string& body = longType ? m_state.m_strBody : m_state.m_strSmsBody;
    const std::string& title = m_state.m_strTitle;
    bool anyPlaceholder = false;
    // anyPlaceholder is true only when a ticked placeholder appears in the body, or in the title
    // for LMS and MMS. Otherwise every item shares the texts computed once below.
    for (std::size_t n = 0; n < 4; ++n) {
        if (!form.combine[n]) continue;
        anyPlaceholder = anyPlaceholder || body.find(kPlaceholders[n]) != std::string::npos ||
                         (longType && title.find(kPlaceholders[n]) != std::string::npos);
    }
    // Replacing one placeholder can bring in the text of a later one, so with placeholders the
    // texts are built per record in placeholder order.
    const std::string plainMessage = cp949::CrLfToLf(body);
    const std::string plainPreview = send_rules::CrLfToBlanks(body);
    // msgType 0 gets the SMS limit and the other types the long limit. titleText is used only for
    // LMS and MMS.
    const std::size_t limit = form.msgType == 0 ? kSmsLimit : kLongLimit;
    const char* limitText = form.msgType == 0   ? send_text::kSmsTooLong
                            : form.msgType == 1 ? send_text::kLmsTooLong
                                                : send_text::kMmsTooLong;
    const char* titleText =
        form.msgType == 1 ? send_text::kLmsTitleTooLong : send_text::kMmsTitleTooLong;

    long long estimate = 0;
    ProgressPacer progress(controls, passes);
    long long k = 0;
    // i runs over 1-based order positions and k counts items from 0. k picks the send time and
    // gives preview row k+1.
    for (long long i = from; i <= to; ++i) {
        progress.Advance(i - from + 1);
        const RecipientRecord& rec = m_recipients[order.positions[static_cast<std::size_t>(i - 1)]];
        auto item = std::make_unique<CSendRowItem>();
        std::string itemTitle;
        std::string itemBody;
        if (anyPlaceholder) {
            itemBody = body;
            if (longType) itemTitle = title;
            for (std::size_t n = 0; n < 4; ++n) {
                if (!form.combine[n]) continue;
                send_rules::ReplaceAll(itemBody, kPlaceholders[n], rec.m_strCol[n]);
                if (longType) send_rules::ReplaceAll(itemTitle, kPlaceholders[n], rec.m_strCol[n]);
            }
        } else if (longType) {
            itemTitle = title;
        }
        if (longType) {
            // The title limit is checked after replacement, so a long column text can fail a title
            // that fits as typed. One item over the limit discards every item already built.
            if (itemTitle.size() > kTitleLimit) {
                FailLimit(titleText, target, controls);
                return SendBuildOutcome::LimitFailed;
            }
            item->m_strSubject = std::move(itemTitle);
        }
        item->m_strMessage = anyPlaceholder ? cp949::CrLfToLf(itemBody) : plainMessage;
        // The limit applies after CR LF becomes LF, so each line break counts one byte.
        if (item->m_strMessage.size() > limit) {
            FailLimit(limitText, target, controls);
            return SendBuildOutcome::LimitFailed;
        }
        item->m_strCallbackNo = m_state.m_strCallback;
        item->m_strSendTime = schedule.TimeFor(k);
        item->m_strPhone = rec.m_strPhone;
        item->m_strPreview = anyPlaceholder ? send_rules::CrLfToBlanks(itemBody) : plainPreview;
        item->m_nPreviewRow = static_cast<int>(k + 1);
        // The estimate is summed in long long and clamped to int when stored.
        estimate += EstimateItemBytes(*item, form.msgType, target.imageCount, m_state);
        target.list.push_back(std::move(item));
        ++k;
    }
    target.estimatedBytes = ClampToInt(estimate);

    // The end of a successful build.
    target.combined = true;
    WriteSendPreview(m_grid, target.list, form.msgType);
    controls.SetProgress(0);
    controls.PreviewWritten();
    // The buffers are freed only after the preview is written. The counts kept in m_counts outlive
    // them.
    ClearRejects();
    ClearRecipients();
    counts.items = static_cast<int>(target.list.size());
    m_counts = counts;
    // snprintf cuts the summary at 511 bytes. The format gets the counts in the order total,
    // duplicates, rejected, bad, items.
    char summary[512];
    std::snprintf(summary, sizeof summary, send_text::kSummaryFormat, counts.total,
                  counts.duplicates, counts.rejected, counts.bad, counts.items);
    BoxRequest box;
    box.text = summary;
    box.caption = send_text::kSummaryCaption;
    box.icon = BoxIcon::None;
    box.owner = "view";
    box.window = m_window;
    m_boxes.Show(box);
    controls.EnableBuildButtons(true);
    return SendBuildOutcome::Built;
}

}  // namespace pellora
