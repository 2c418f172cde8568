/*
 * Drives one update run as a chain of one-shot timers, each firing one step: the gateway request,
 * the version comparison, the download and check, then the replacement. Each slow step does its
 * work through RunInBackground and resumes on the UI thread, where it clears m_busy before acting.
 * While m_busy is set, timers are ignored and a close request only sets flags that the resuming
 * code checks. The staged download is shared between the sequence and the worker callbacks. Finish
 * ends the run exactly once, kills any armed timer, traces the end, starts the client when the end
 * calls for it and quits.
 */
#include "updater/update_sequence.h"

#include <ctime>
#include <memory>

#include "platform/profile.h"
#include "platform/ui_trace.h"
#include "platform/version_mark.h"
#include "updater/client_replacer.h"
#include "updater/update_files.h"
#include "updater/version_compare.h"

namespace pellora::updater {

namespace {

// The fixed format is 19 characters, well inside the 32-byte buffer; the count strftime returns
// sets the string's length.
std::string LocalTimeText(std::chrono::system_clock::time_point when) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, n);
}

}  // namespace

UpdateSequence::UpdateSequence(UpdateUi& ui, UpdateTransport& transport, MessageBoxService& boxes,
                               const UpdateVerifier& verifier, const Clock& clock,
                               std::string folder, UpdateHooks hooks)
    : m_ui(ui),
      m_transport(transport),
      m_boxes(boxes),
      m_verifier(verifier),
      m_clock(clock),
      m_folder(std::move(folder)),
      m_hooks(std::move(hooks)) {}

std::string UpdateSequence::PathOf(const char* name) const { return m_folder + "/" + name; }

// Drops the sequence's reference first, so that a stage no one else holds removes its own file and
// folder, then clears what an interrupted run left.
void UpdateSequence::RemoveTemp() {
    m_stage.reset();
    RemoveLeftoverDownloads(m_folder);
}

void UpdateSequence::Status(const char* text) {
    ui_trace::Event("status", text);
    m_ui.SetStatus(text);
}

// Only one timer is armed at a time; OnTimer ignores every other id, and Finish kills this one.
void UpdateSequence::Arm(int id, int milliseconds) {
    m_armed = id;
    m_ui.ArmTimer(id, milliseconds);
}

// The first end wins; any later call, such as a close request after the run ended, changes
// nothing.
void UpdateSequence::Finish(UpdateEnd end) {
    if (m_end != UpdateEnd::None) return;
    m_end = end;
    m_stage.reset();  // a download not installed by now never is
    if (m_armed != 0) {
        m_ui.KillTimer(m_armed);
        m_armed = 0;
    }
    ui_trace::Event("updater-end", UpdateEndName(end));
    if (StartsClient(end)) m_ui.StartClient();
    m_ui.Quit();
}

void UpdateSequence::OnInitialUpdate() {
    Status(kStatusChecking);
    Arm(kTimerRequest, kTimerRequestMs);
}

void UpdateSequence::OnTimer(int id) {
    // A timer that fires after the end, during a background step, or that is not the armed one
    // does nothing, so the chain only moves forward through the armed id.
    if (m_end != UpdateEnd::None || m_busy || id != m_armed) return;
    m_ui.KillTimer(id);
    m_armed = 0;
    // Chain order: request (2), compare (1), download (3), replace (4); each step arms the next
    // only when it succeeds.
    switch (id) {
        case kTimerRequest:
            CheckUpdateVersion();
            break;
        case kTimerCompare:
            ConfirmVersion();
            break;
        case kTimerDownload:
            PrepareUpdateFile();
            break;
        case kTimerReplace:
            ReplaceClientStep();
            break;
        default:
            break;
    }
}

// During a step only flags are set: m_cancel lets the transfers abort, and the step's completion
// code ends the run as Closed.
void UpdateSequence::OnCloseRequest() {
    if (m_end != UpdateEnd::None) return;
    if (m_busy) {
        m_closeRequested = true;
        m_cancel = true;
        return;
    }
    Finish(UpdateEnd::Closed);
}

// Step A: the version request.
void UpdateSequence::CheckUpdateVersion() {
    RemoveTemp();
    Status(kStatusRequest);
    m_busy = true;
    auto answer = std::make_shared<GatewayAnswer>();
    auto clientVersion = std::make_shared<std::string>();
    const std::string client = PathOf(kClientFile);
    // Results pass through shared objects that both callbacks hold, so the worker never writes
    // members that the UI thread reads.
    m_ui.RunInBackground(
        [this, answer, clientVersion, client] {
            *answer = m_transport.FetchGateway();
            // Read off the window thread: the client file is large.
            *clientVersion = ReadVersionMark(client, kDownloadLimit).value_or("");
        },
        [this, answer, clientVersion] {
            // m_busy is cleared before the reply is applied, so OnTimer accepts the compare timer
            // armed there.
            m_busy = false;
            m_clientVersion = *clientVersion;
            ApplyGatewayReply(*answer);
        });
}

void UpdateSequence::ApplyGatewayReply(const GatewayAnswer& answer) {
    // A close requested during step A ends the run here, before the reply is used.
    if (m_closeRequested) return Finish(UpdateEnd::Closed);
    if (!answer.ok) return Finish(UpdateEnd::NoAnswer);
    m_reply = SplitGatewayReply(answer.body);
    if (m_reply.VersionHasControlByte()) return Finish(UpdateEnd::NoAnswer);
    m_ui.ResetProgress(m_reply.SizeValue());
    Arm(kTimerCompare, kTimerCompareMs);
}

// Step B: the version comparison.
void UpdateSequence::ConfirmVersion() {
    const Profile ini(PathOf(kIniFile));
    std::string installed =
        ini.GetString(kIniSection, kIniVersionKey, kDefaultVersion, kGatewayPieceLimit + 1);
    // Never older than the client in place, whatever the record says or when it is missing.
    if (VersionNumber(m_clientVersion) > VersionNumber(installed)) installed = m_clientVersion;
    // Refused shows its box, owned by the view, and ends without the client; UpdateDue arms the
    // download after 1000 ms; Current ends and starts the client.
    switch (CompareVersion(m_reply.version, installed)) {
        case VersionDecision::Refused: {
            BoxRequest box;
            box.text = kRefusalText;
            box.caption = kRefusalCaption;
            box.icon = BoxIcon::None;
            box.buttons = BoxButtons::Ok;
            box.owner = "view";
            box.window = m_ui.BoxOwner();
            m_boxes.Show(box);
            return Finish(UpdateEnd::Refused);
        }
        case VersionDecision::UpdateDue:
            Status(kStatusPreparing);
            return Arm(kTimerDownload, kTimerDownloadMs);
        case VersionDecision::Current:
            Status(kStatusCurrent);
            return Finish(UpdateEnd::Current);
    }
}

// Step C: the download and its check. The signature comes first, so a host without one costs
// no download; the announced size only sets the progress range. The file is made by the updater
// in its private folder and checked through the descriptor it was written through.
void UpdateSequence::PrepareUpdateFile() {
    RemoveTemp();
    m_busy = true;
    auto ok = std::make_shared<bool>(false);
    m_stage = std::make_shared<StagedDownload>(m_folder);
    // The worker's own copy keeps the stage alive even if m_stage is reset before the work ends.
    const std::shared_ptr<StagedDownload> stage = m_stage;
    const std::string version = m_reply.version;
    m_ui.RunInBackground([this, ok, stage, version] { *ok = Download(*stage, version); },
                         [this, ok] {
                             m_busy = false;
                             FinishDownload(*ok);
                         });
}

// Runs on the worker thread in this order: signature fetch, its shape, folder, file, download,
// then verify. Each failure traces its reason and returns false, leaving the stage for
// FinishDownload to discard.
bool UpdateSequence::Download(StagedDownload& stage, const std::string& version) {
    const auto signature = m_transport.FetchSignature(m_cancel);
    if (!signature) {
        ui_trace::Event("verify", "no-signature");
        return false;
    }
    if (!UpdateVerifier::SignatureShapeOk(*signature)) {
        ui_trace::Event("verify", VerifyResultName(VerifyResult::BadSignatureShape));
        return false;
    }
    std::string error;
    if (!stage.MakeFolder(error)) {
        ui_trace::Event("download", error);
        ui_trace::Event("verify", "download-failed");
        return false;
    }
    // Called once the folder is private and emptied but before the download file exists.
    if (m_hooks.folderMade) m_hooks.folderMade(stage.FolderPath());
    if (!stage.CreateFile(error)) {
        ui_trace::Event("download", error);
        ui_trace::Event("verify", "download-failed");
        return false;
    }
    const auto progress = [this](std::uint64_t received) { m_ui.PostProgress(received); };
    // m_cancel, set by a close request, aborts the transfer into the descriptor CreateFile opened.
    if (!m_transport.DownloadClient(stage.File(), kDownloadLimit, progress, m_cancel)) {
        ui_trace::Event("verify", "download-failed");
        return false;
    }
    const VerifyResult result = m_verifier.Verify(version, stage.File(), *signature);
    ui_trace::Event("verify", VerifyResultName(result));
    // Only VerifyResult::Ok lets the run go on to step D.
    return result == VerifyResult::Ok;
}

void UpdateSequence::FinishDownload(bool ok) {
    // A close wins over the result: even a checked download is removed, and the client is not
    // started.
    if (m_closeRequested) {
        RemoveTemp();
        return Finish(UpdateEnd::Closed);
    }
    // A failed download still starts the installed client through DownloadFailed.
    if (!ok) {
        Status(kStatusFailed);
        RemoveTemp();
        return Finish(UpdateEnd::DownloadFailed);
    }
    Status(kStatusDone);
    Arm(kTimerReplace, kTimerReplaceMs);
}

// Step D: the replacement, from the file that was checked.
void UpdateSequence::ReplaceClientStep() {
    // The time is taken on the UI thread when step D starts, and it is recorded only if the
    // replacement succeeds.
    const std::string when = LocalTimeText(m_clock.Now());
    m_busy = true;
    auto result = std::make_shared<ReplaceResult>();
    const std::shared_ptr<StagedDownload> stage = m_stage;
    m_ui.RunInBackground(
        [this, result, stage] {
            // Without a stage the result stays not ok, carrying this error.
            if (!stage) {
                result->error = "no download";
                return;
            }
            if (m_hooks.checked) m_hooks.checked(stage->FilePath());
            *result = stage->Install(kClientFile);
        },
        [this, result, when] {
            m_busy = false;
            if (!result->ok) ui_trace::Event("replace", result->error);
            FinishReplacement(result->ok, when);
        });
}

void UpdateSequence::FinishReplacement(bool ok, const std::string& when) {
    // Install has already discarded the stage's folder and descriptors; this releases the object
    // itself.
    m_stage.reset();
    if (ok) {
        // The new client is in place: record it even when the window is being closed.
        Profile ini(PathOf(kIniFile));
        ini.WriteStrings(kIniSection, {{kIniVersionKey, m_reply.version}, {kIniUpdateKey, when}});
        // A close requested during the replacement ends as Closed, so the new client is not
        // started even though it is in place.
        return Finish(m_closeRequested ? UpdateEnd::Closed : UpdateEnd::Updated);
    }
    Status(kStatusFailed);
    RemoveTemp();
    // ReplacementFailed still starts whatever client file is in place.
    Finish(m_closeRequested ? UpdateEnd::Closed : UpdateEnd::ReplacementFailed);
}

}  // namespace pellora::updater
