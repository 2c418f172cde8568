/*
 * Builds the main view's send list from the grid and the compose texts in resumable steps, so a
 * large grid can be worked through over several calls. Start checks the form and the editors,
 * stores the chosen values in the shared state and makes a Job. Each Step reads grid rows into
 * recipient records, then works out their send order without duplicates or rejected numbers. It
 * then builds one message per position of the chosen range and finally replaces the grid with the
 * preview. Finish runs what is left, reports the outcome in a box and drops the Job.
 */
#include "client/sending/send_list_builder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdio>

#include "client/form/message_type.h"
#include "client/sending/recipient_collector.h"
#include "client/sending/send_estimate.h"
#include "client/sending/send_order.h"
#include "client/sending/send_order_steps.h"
#include "client/sending/send_preview.h"
#include "client/sending/send_schedule.h"
#include "client/sending/send_text_rules.h"
#include "client/sending/send_texts.h"
#include "client/sending/send_time.h"
#include "platform/cp949.h"

namespace pellora {

namespace {

using send_rules::LeadingNumber;
using send_rules::WithoutRecordBytes;

// Titles longer than this many bytes after replacement fail the build.
constexpr std::size_t kTitleLimit = 64;
// Grids up to this many rows are built in one step.
constexpr int kSmallBuildRows = 4096;
// Grid rows freed between two looks at the clock when the preview replaces them.
constexpr int kRowsPerDrop = 8192;
// Message limits: an SMS over 90 bytes fails, LMS or MMS over 2000, measured after CR LF became
// LF.
constexpr std::size_t kSmsLimit = 90;
constexpr std::size_t kLongLimit = 2000;

// Mark n+1 takes the text of placeholder column n, as Col(n) stores it.
const std::array<const char*, 4> kPlaceholders = {"<@1@>", "<@2@>", "<@3@>", "<@4@>"};

// Maps 0 to 3 to the four combine-column settings; any other n falls to the fourth.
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

void ClearPictures(SharedState& state) {
    state.m_strImagePath1.clear();
    state.m_strImagePath2.clear();
    state.m_strImagePath3.clear();
    state.m_nImageWidth1 = state.m_nImageWidth2 = state.m_nImageWidth3 = 0;
    state.m_nImageHeight1 = state.m_nImageHeight2 = state.m_nImageHeight3 = 0;
}

// CheckText passes positions packed from 0, so paths in slots 1 and 3 land in positions 0 and 1.
void SetPicture(SharedState& state, int position, const PictureSlot& slot) {
    std::string* paths[3] = {&state.m_strImagePath1, &state.m_strImagePath2,
                             &state.m_strImagePath3};
    int* widths[3] = {&state.m_nImageWidth1, &state.m_nImageWidth2, &state.m_nImageWidth3};
    int* heights[3] = {&state.m_nImageHeight1, &state.m_nImageHeight2, &state.m_nImageHeight3};
    *paths[position] = slot.path;
    *widths[position] = slot.width;
    *heights[position] = slot.height;
}

// Counts and estimates are long long, but the controls and the target take int, so values out of
// range saturate instead of wrapping.
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

SendListBuilder::SendListBuilder(SharedState& state, GridModel& grid, MessageBoxService& boxes,
                                 const Clock& clock, RejectLoader loadRejects,
                                 OwnerWindow viewWindow)
    : m_state(state),
      m_grid(grid),
      m_boxes(boxes),
      m_clock(clock),
      m_loadRejects(std::move(loadRejects)),
      m_window(viewWindow) {}

void SendListBuilder::Box(const std::string& utf8Text) {
    BoxRequest box;
    box.text = utf8Text;
    box.caption = send_text::kCaption;
    box.icon = BoxIcon::Error;
    box.owner = "view";
    box.window = m_window;
    m_boxes.Show(box);
}

void SendListBuilder::ClearRecipients() {
    m_recipients.clear();
    m_recipients.shrink_to_fit();
}

void SendListBuilder::ClearRejects() {
    m_rejects.clear();
    m_rejects.shrink_to_fit();
}

// Reads every row at once without a Job, using the same column rules as Start.
int SendListBuilder::CollectRecipients(const SendBuildForm& form) {
    RecipientColumns columns;
    columns.receiver = form.receiverColumn;
    for (std::size_t n = 0; n < 4; ++n) {
        // A ticked placeholder whose list has no selection (-1) reads grid column 0.
        columns.placeholder[n] = form.combine[n] ? std::max(form.combineColumn[n], 0) : -1;
    }
    return pellora::CollectRecipients(m_grid, columns, m_recipients);
}

// Copies the texts of the chosen type into the shared state with record bytes removed, and boxes
// the first missing piece. LMS and MMS need an open editor and an edited, non-empty body; MMS also
// needs one picture at least. SMS takes its text from the form.
bool SendListBuilder::CheckText(const SendBuildForm& form, const SendEditorSource* lms,
                                const SendEditorSource* mms, SendBuildTarget& target) {
    if (form.msgType == kMsgLms) {
        if (lms == nullptr) {
            Box(send_text::kNoLmsEditor);
            return false;
        }
        // A title still showing its placeholder is taken as empty.
        m_state.m_strTitle = lms->TitleEdited() ? WithoutRecordBytes(lms->TitleText()) : "";
        m_state.m_strBody = WithoutRecordBytes(lms->BodyText());
        if (m_state.m_strBody.empty() || !lms->BodyEdited()) {
            Box(send_text::kNoLmsText);
            return false;
        }
        return true;
    }
    if (form.msgType == kMsgMms) {
        // Pictures are cleared before any MMS check, so a failed check leaves no pictures of an
        // earlier build in the state.
        ClearPictures(m_state);
        if (mms == nullptr) {
            Box(send_text::kNoMmsEditor);
            return false;
        }
        m_state.m_strTitle = mms->TitleEdited() ? WithoutRecordBytes(mms->TitleText()) : "";
        m_state.m_strBody = WithoutRecordBytes(mms->BodyText());
        int filled = 0;
        for (const PictureSlot& slot : mms->PictureSlots()) {
            // Empty slots are skipped and the filled ones packed in order, so imageCount is the
            // number of paths set.
            if (!slot.path.empty()) SetPicture(m_state, filled++, slot);
        }
        if (filled == 0) {
            Box(send_text::kNoMmsPicture);
            return false;
        }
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

// What a build carries from one step to the next.
struct SendListBuilder::Job {
    Job(const SendBuildForm& f, SendBuildTarget t, SendBuildControls& c, SendSchedule s)
        : form(f), target(t), controls(c), schedule(std::move(s)) {}

    SendBuildForm form;
    SendBuildTarget target;
    SendBuildControls& controls;
    SendSchedule schedule;
    RecipientColumns columns;
    int nextRow = 1;                           // the next grid row to read
    bool ordered = false;                      // the recipients are read and in their send order
    bool small = false;                        // few rows: built in one step
    std::unique_ptr<SendOrderSteps> ordering;  // the send order being worked out
    SendOrder order;
    SendBuildCounts counts;
    // from and to bound the range in 1-based send order positions; passes is the number of
    // messages it covers.
    long long from = 0, to = 0, passes = 0;
    long long next = 0;         // the next position of the send order to build
    std::size_t written = 0;    // preview rows written
    bool itemsBuilt = false;    // every message built; the preview is being written
    bool previewBegun = false;  // the grid was laid out for the preview
    bool longType = false;
    bool anyPlaceholder = false;
    // The texts every message shares: the callback, the body and title without placeholders
    // (and the body's preview when the message does not give it), the last send time.
    SharedText callback, plainMessage, plainPreview, plainSubject, sendTime;
    std::size_t limit = 0;
    const char* limitText = nullptr;
    const char* titleText = nullptr;
    const char* failure = nullptr;  // the byte limit's message, when one failed
    long long estimate = 0;
    // lastProgress is the pass last shown; progressStep is the number of passes between updates.
    long long lastProgress = 0, progressStep = 1;
};

SendListBuilder::~SendListBuilder() = default;

// Empties the list, the estimate, the progress and both record buffers, and keeps the text for
// Finish. The grid still shows the input rows, because the preview starts only after every item is
// built.
void SendListBuilder::FailLimit(const char* utf8Text) {
    Job& job = *m_job;
    job.target.list.clear();
    job.target.estimatedBytes = 0;
    job.controls.SetProgress(0);
    ClearRejects();
    ClearRecipients();
    job.failure = utf8Text;
}

// The blocking form: each Step gets an hour, so every phase finishes in its first pass, and Finish
// then reports.
SendBuildOutcome SendListBuilder::OnPreviewSendData(const SendBuildForm& form,
                                                    const SendEditorSource* lms,
                                                    const SendEditorSource* mms,
                                                    bool sendConnectionOpen, SendBuildTarget target,
                                                    SendBuildControls& controls) {
    if (Start(form, lms, mms, sendConnectionOpen, target, controls)) {
        while (!Step(std::chrono::hours(1))) {
        }
    }
    return Finish();
}

bool SendListBuilder::Start(const SendBuildForm& form, const SendEditorSource* lms,
                            const SendEditorSource* mms, bool sendConnectionOpen,
                            SendBuildTarget target, SendBuildControls& controls) {
    m_job.reset();
    // A run is taking items from the list: it is not replaced under it.
    if (sendConnectionOpen) {
        m_outcome = SendBuildOutcome::Ignored;
        return false;
    }
    // 1. The grid shows the preview of the last build.
    if (target.combined) {
        Box(send_text::kBuildAgain);
        m_outcome = SendBuildOutcome::Refused;
        return false;
    }
    // Any failed check below reports CheckFailed; after a successful Start, Finish replaces it.
    m_outcome = SendBuildOutcome::CheckFailed;
    // 2. A fresh start.
    target.estimatedBytes = 0;
    target.imageCount = 0;
    ClearRecipients();
    target.list.clear();

    // 3. to 8. The checks.
    if (form.receiverColumn <= 0) {
        Box(send_text::kNoReceiverColumn);
        return false;
    }
    // With nothing selected the callback is empty, whatever text the box holds.
    m_state.m_strCallback = form.callbackSelection < 0 ? "" : WithoutRecordBytes(form.callbackText);
    if (m_state.m_strCallback.empty()) {
        Box(send_text::kNoCallback);
        return false;
    }
    // The column lists' prompt is compared in CP949, the encoding of the form texts.
    const std::string prompt = cp949::FromUtf8("열선택");
    for (int n = 0; n < 4; ++n) {
        if (!form.combine[n]) continue;
        // Each ticked column's text is stored before it is checked, so a bad choice is stored too.
        CombineColumnSetting(m_state, n) = form.combineText[n];
        if (form.combineText[n].empty() || form.combineText[n] == prompt) {
            Box(send_text::kBadCombine);
            return false;
        }
    }
    if (form.split) {
        m_state.m_strSplitInterval = form.splitInterval;
        m_state.m_strSplitCount = form.splitCount;
        // A count whose leading number is below 1 fails; the interval only has to be non-empty.
        if (form.splitInterval.empty() || form.splitCount.empty() ||
            LeadingNumber(form.splitCount) < 1) {
            Box(send_text::kBadSplit);
            return false;
        }
    }
    m_state.m_strRangeFrom = form.sendFrom;
    m_state.m_strRangeTo = form.sendTo;
    // Only the range start must be 1 or more; EndOrder lowers the end to the number of ordered
    // recipients.
    if (form.sendFrom.empty() || form.sendTo.empty() || LeadingNumber(form.sendFrom) < 1) {
        Box(send_text::kBadRange);
        return false;
    }
    if (!CheckText(form, lms, mms, target)) return false;

    // Reservation.
    std::string reservedText;
    // A reserved send gets a date, hour and minute text with seconds 00; with an immediate send
    // reservedText stays empty.
    if (form.reserve == 1) {
        m_state.m_strReserveDate = send_time::FormatLocal(form.reserveDate, send_time::kDateFormat);
        m_state.m_strReserveHour = form.reserveHour;
        m_state.m_strReserveMinute = form.reserveMinute;
        reservedText = m_state.m_strReserveDate + " " + m_state.m_strReserveHour + ":" +
                       m_state.m_strReserveMinute + ":00";
    }

    // The schedule.
    const bool split = form.split;
    const int per = split ? LeadingNumber(m_state.m_strSplitCount) : 1;
    const int interval = split ? LeadingNumber(m_state.m_strSplitInterval) : 0;
    // The clock is read once, so every send time of this build derives from the same base.
    const std::time_t base = std::chrono::system_clock::to_time_t(m_clock.Now());
    m_job = std::make_unique<Job>(form, target, controls,
                                  SendSchedule(reservedText, split, per, interval, base));
    Job& job = *m_job;

    ClearRecipients();
    const int rows = m_grid.RowCount();
    if (rows >= 2) m_recipients.reserve(static_cast<std::size_t>(rows - 1));
    // Grids of up to 4096 rows are built in one step, whatever budget Step is given.
    job.small = rows <= kSmallBuildRows;
    job.columns.receiver = form.receiverColumn;
    for (std::size_t n = 0; n < 4; ++n) {
        job.columns.placeholder[n] = form.combine[n] ? std::max(form.combineColumn[n], 0) : -1;
    }
    // The texts and which placeholders they hold.
    job.longType = form.msgType == kMsgLms || form.msgType == kMsgMms;
    const std::string& body = job.longType ? m_state.m_strBody : m_state.m_strSmsBody;
    for (std::size_t n = 0; n < 4; ++n) {
        if (!form.combine[n]) continue;
        // Set only when a ticked mark occurs in the body or, for LMS and MMS, in the title;
        // otherwise every item shares the plain texts below.
        job.anyPlaceholder =
            job.anyPlaceholder || body.find(kPlaceholders[n]) != std::string::npos ||
            (job.longType && m_state.m_strTitle.find(kPlaceholders[n]) != std::string::npos);
    }
    job.callback = SharedText(m_state.m_strCallback);
    job.plainMessage = SharedText(cp949::CrLfToLf(body));
    // A separate preview text is kept only when HasLoneLf holds for the body; otherwise items
    // carry none.
    if (send_rules::HasLoneLf(body)) job.plainPreview = SharedText(send_rules::CrLfToBlanks(body));
    if (job.longType) job.plainSubject = SharedText(m_state.m_strTitle);
    // The limit and its failure text follow the type; an SMS subject stays empty, so it never
    // reaches the title limit.
    job.limit = form.msgType == kMsgSms ? kSmsLimit : kLongLimit;
    job.limitText = form.msgType == kMsgSms   ? send_text::kSmsTooLong
                    : form.msgType == kMsgLms ? send_text::kLmsTooLong
                                              : send_text::kMmsTooLong;
    job.titleText =
        form.msgType == kMsgLms ? send_text::kLmsTitleTooLong : send_text::kMmsTitleTooLong;
    return true;
}

// Reads grid rows in blocks of 2048 into m_recipients and adds the bad rows to the counts. It
// returns false when the deadline passed with rows left; the next call resumes at nextRow.
bool SendListBuilder::Collect(const std::chrono::steady_clock::time_point& until) {
    Job& job = *m_job;
    constexpr int kRowsPerCheck = 2048;
    const int last = m_grid.RowCount() - 1;
    // Each step reads one block of rows at least.
    const int first = job.nextRow;
    while (job.nextRow <= last) {
        // The deadline is looked at only between blocks and never before the first, so each call
        // makes progress even with a spent budget.
        if (job.nextRow > first && std::chrono::steady_clock::now() >= until) return false;
        const int to = std::min(last, job.nextRow + kRowsPerCheck - 1);
        job.counts.bad += CollectRecipientRows(m_grid, job.columns, job.nextRow, to, m_recipients);
        job.nextRow = to + 1;
    }
    return true;
}

void SendListBuilder::BeginOrder() {
    Job& job = *m_job;
    // Order, duplicates and reject lists.
    job.counts.total = static_cast<int>(m_recipients.size()) + job.counts.bad;
    const std::vector<std::string>* rejects = nullptr;
    if (job.form.ownReject) {
        // The reject list is loaded only when own rejection is ticked; without a loader it is
        // empty.
        m_rejects = m_loadRejects ? m_loadRejects() : std::vector<std::string>{};
        rejects = &m_rejects;
    }
    job.ordering = std::make_unique<SendOrderSteps>(m_recipients, job.form.dedupe, rejects);
}

void SendListBuilder::EndOrder() {
    Job& job = *m_job;
    const SendBuildForm& form = job.form;
    job.ordered = true;
    job.order = job.ordering->Take();
    job.ordering.reset();
    job.counts.duplicates = job.order.duplicates;
    job.counts.rejected = job.order.rejected;
    ClearRejects();

    // Range, in positions of the send order.
    job.from = LeadingNumber(form.sendFrom);
    job.to = LeadingNumber(form.sendTo);
    const auto available = static_cast<long long>(job.order.positions.size());
    // An end past the ordered recipients is lowered and shown in the form: 1 to 500 with 320
    // recipients becomes 1 to 320.
    if (available < job.to) {
        job.to = available;
        job.controls.SetSendTo(std::to_string(job.to));
    }
    // A start past the end gives no passes and an empty list.
    job.passes = std::max<long long>(0, job.to - job.from + 1);
    job.next = job.from;
    job.controls.SetProgressRange(ClampToInt(job.passes));
    // The build buttons stay disabled until Finish enables them again, after success or a limit
    // failure.
    job.controls.EnableBuildButtons(false);
    // Progress updates are thinned to about one per percent.
    job.progressStep = std::max<long long>(1, job.passes / 100);
}

// Builds one item per send order position from next to to and appends it to the target list. It
// returns false when the deadline passed. It returns true when done, or when a limit failed and
// FailLimit emptied the list.
bool SendListBuilder::BuildItems(const std::chrono::steady_clock::time_point& until) {
    Job& job = *m_job;
    const SendBuildForm& form = job.form;
    const std::string& body = job.longType ? m_state.m_strBody : m_state.m_strSmsBody;
    const std::string& title = m_state.m_strTitle;
    SendList& list = job.target.list;
    // Each step builds one message at least.
    const long long first = job.next;
    for (; job.next <= job.to; ++job.next) {
        const long long pass = job.next - job.from + 1;
        if (pass - job.lastProgress >= job.progressStep) {
            job.controls.SetProgress(ClampToInt(pass));
            job.lastProgress = pass;
        }
        // The clock is read only every 256 passes and never on a call's first pass.
        if (job.next > first && (pass & 255) == 0 && std::chrono::steady_clock::now() >= until) {
            return false;
        }
        const RecipientRecord& rec =
            m_recipients[job.order.positions[static_cast<std::size_t>(job.next - 1)]];
        auto item = std::make_unique<CSendRowItem>();
        // Replacing one placeholder can bring in the text of a later one, so with placeholders
        // the texts are built per record in placeholder order.
        if (job.anyPlaceholder) {
            std::string itemBody = body;
            std::string itemTitle = job.longType ? title : std::string();
            for (std::size_t n = 0; n < 4; ++n) {
                if (!form.combine[n]) continue;
                send_rules::ReplaceAll(itemBody, kPlaceholders[n], rec.Col(n));
                if (job.longType) send_rules::ReplaceAll(itemTitle, kPlaceholders[n], rec.Col(n));
            }
            // The limit applies to the replaced title, so one oversized item fails the whole
            // build.
            if (itemTitle.size() > kTitleLimit) {
                FailLimit(job.titleText);
                return true;
            }
            // A title the placeholders left as it was is the shared one.
            item->m_strSubject =
                itemTitle == job.plainSubject.View() ? job.plainSubject : SharedText(itemTitle);
            item->m_strMessage = SharedText(cp949::CrLfToLf(itemBody));
            if (send_rules::HasLoneLf(itemBody)) {
                item->m_strPreview = SharedText(send_rules::CrLfToBlanks(itemBody));
            }
        } else {
            // The shared title fails at the first item, before any item is kept.
            if (job.plainSubject.size() > kTitleLimit) {
                FailLimit(job.titleText);
                return true;
            }
            item->m_strSubject = job.plainSubject;
            item->m_strMessage = job.plainMessage;
            item->m_strPreview = job.plainPreview;
        }
        // A 91-byte SMS fails while one of 90 passes.
        if (item->m_strMessage.size() > job.limit) {
            FailLimit(job.limitText);
            return true;
        }
        const auto k = static_cast<long long>(list.size());
        const std::string& time = job.schedule.TimeFor(k);
        // The send time depends on the item's place in the list; items with the same time share
        // one text.
        if (job.sendTime.View() != time) job.sendTime = SharedText(time);
        item->m_strCallbackNo = job.callback;
        item->m_strSendTime = job.sendTime;
        item->m_strPhone = SharedText(rec.m_strPhone);
        item->m_nPreviewRow = static_cast<int>(k + 1);
        // The sum stays in long long until it is clamped into the target.
        job.estimate += EstimateItemBytes(*item, form.msgType, job.target.imageCount, m_state);
        list.push_back(std::move(item));
    }
    job.target.estimatedBytes = ClampToInt(job.estimate);
    job.itemsBuilt = true;
    // Every message is built: the recipients and their order are done with before the preview
    // takes the grid.
    ClearRecipients();
    // The swap frees the order's storage, which clear would keep.
    std::vector<std::uint32_t>().swap(job.order.positions);
    return true;
}

// Replaces the grid with the preview. It first shrinks the grid to its first row in pieces, then
// lays out the preview and writes it in blocks of 512 rows. A later step resumes at written.
bool SendListBuilder::WritePreview(const std::chrono::steady_clock::time_point& until) {
    Job& job = *m_job;
    SendList& list = job.target.list;
    if (!job.previewBegun) {
        // The grid's rows go in pieces from the last one up, so that no step frees them all.
        while (m_grid.RowCount() > 1) {
            // A 20,000-row grid goes to 11,808, then 3,616, then 1.
            m_grid.SetRowCount(std::max(1, m_grid.RowCount() - kRowsPerDrop));
            // Checked after each drop, so even a spent budget frees one piece per step.
            if (std::chrono::steady_clock::now() >= until) return false;
        }
        BeginSendPreview(m_grid, list.size(), job.form.msgType);
        job.previewBegun = true;
    }
    constexpr std::size_t kRowsPerCheck = 512;
    // Each step writes one block of rows at least.
    const std::size_t first = job.written;
    while (job.written < list.size()) {
        if (job.written > first && std::chrono::steady_clock::now() >= until) return false;
        const std::size_t count = std::min(kRowsPerCheck, list.size() - job.written);
        WriteSendPreviewRows(m_grid, list, job.written, count, job.form.msgType);
        // The preview text serves the preview alone: once the grid shows it, it goes.
        for (std::size_t t = job.written; t < job.written + count; ++t) {
            list[t]->m_strPreview = SharedText();
        }
        job.written += count;
    }
    EndSendPreview(m_grid, job.form.msgType);
    return true;
}

// Moves the build on within budget and returns true when nothing is left: rows, order, items, then
// the preview, each resuming from the Job. Without a Job it returns true at once.
bool SendListBuilder::Step(std::chrono::steady_clock::duration budget) {
    if (!m_job) return true;
    Job& job = *m_job;
    // A small build is not worth a second step.
    const auto until =
        std::chrono::steady_clock::now() +
        (job.small ? std::chrono::steady_clock::duration(std::chrono::hours(1)) : budget);
    if (!job.ordered) {
        if (!Collect(until)) return false;
        if (!job.ordering) BeginOrder();
        // A step of a second or more works out the order in one go: one sort in place.
        const bool whole = job.small || budget >= std::chrono::seconds(1);
        // The largest size_t asks for the whole order at once; StepUntil stops at the deadline.
        if (whole ? !job.ordering->Step(static_cast<std::size_t>(-1))
                  : !job.ordering->StepUntil(until)) {
            return false;
        }
        EndOrder();
        // With the deadline passed, the step ends after the order and before any item is built.
        if (std::chrono::steady_clock::now() >= until) return false;
    }
    if (!job.itemsBuilt && job.failure == nullptr && !BuildItems(until)) return false;
    // A failed limit ends the steps before the preview, so the grid keeps its rows.
    if (job.failure != nullptr) return true;
    return WritePreview(until);
}

// Runs what is left without a time limit, then takes the Job and reports. On a limit failure it
// boxes the failure text. Otherwise the list stays in the target, which is marked combined, so a
// later Start refuses it. A summary box then gives the counts.
SendBuildOutcome SendListBuilder::Finish() {
    // Without a Job it returns what Start left: Ignored, Refused or CheckFailed.
    if (!m_job) return m_outcome;
    while (!Step(std::chrono::hours(1))) {
    }
    const std::unique_ptr<Job> done = std::move(m_job);
    Job& job = *done;
    if (job.failure != nullptr) {
        // A byte limit: the whole list goes, the grid keeps its content.
        job.controls.EnableBuildButtons(true);
        Box(job.failure);
        m_outcome = SendBuildOutcome::LimitFailed;
        return m_outcome;
    }
    // The end of a successful build.
    job.target.combined = true;
    job.controls.SetProgress(0);
    job.controls.PreviewWritten();
    ClearRejects();
    ClearRecipients();
    job.counts.items = static_cast<int>(job.target.list.size());
    // m_counts changes only on a successful build.
    m_counts = job.counts;
    // A summary longer than 511 bytes is cut by snprintf.
    char summary[512];
    std::snprintf(summary, sizeof summary, send_text::kSummaryFormat, job.counts.total,
                  job.counts.duplicates, job.counts.rejected, job.counts.bad, job.counts.items);
    BoxRequest box;
    box.text = summary;
    box.caption = send_text::kSummaryCaption;
    box.icon = BoxIcon::None;
    box.owner = "view";
    box.window = m_window;
    m_boxes.Show(box);
    job.controls.EnableBuildButtons(true);
    m_outcome = SendBuildOutcome::Built;
    return m_outcome;
}

}  // namespace pellora
