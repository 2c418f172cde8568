#include "updater/update_sequence.h"

#include <unistd.h>

#include <ctime>
#include <memory>

#include "platform/profile.h"
#include "platform/ui_trace.h"
#include "updater/client_replacer.h"
#include "updater/update_files.h"
#include "updater/version_compare.h"

namespace pellora::updater {

namespace {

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
                               std::string folder)
    : ui_(ui),
      transport_(transport),
      boxes_(boxes),
      verifier_(verifier),
      clock_(clock),
      folder_(std::move(folder)) {}

std::string UpdateSequence::PathOf(const char* name) const { return folder_ + "/" + name; }

void UpdateSequence::RemoveTemp() const { ::unlink(PathOf(kTempFile).c_str()); }

void UpdateSequence::Status(const char* text) {
    ui_trace::Event("status", text);
    ui_.SetStatus(text);
}

void UpdateSequence::Arm(int id, int milliseconds) {
    armed_ = id;
    ui_.ArmTimer(id, milliseconds);
}

void UpdateSequence::Finish(UpdateEnd end) {
    if (end_ != UpdateEnd::None) return;
    end_ = end;
    if (armed_ != 0) {
        ui_.KillTimer(armed_);
        armed_ = 0;
    }
    ui_trace::Event("updater-end", UpdateEndName(end));
    if (StartsClient(end)) ui_.StartClient();
    ui_.Quit();
}

void UpdateSequence::OnInitialUpdate() {
    Status(kStatusChecking);
    Arm(kTimerRequest, kTimerRequestMs);
}

void UpdateSequence::OnTimer(int id) {
    if (end_ != UpdateEnd::None || busy_ || id != armed_) return;
    ui_.KillTimer(id);
    armed_ = 0;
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

void UpdateSequence::OnCloseRequest() {
    if (end_ != UpdateEnd::None) return;
    if (busy_) {
        closeRequested_ = true;
        cancel_ = true;
        return;
    }
    Finish(UpdateEnd::Closed);
}

// Step A: the version request.
void UpdateSequence::CheckUpdateVersion() {
    RemoveTemp();
    Status(kStatusRequest);
    busy_ = true;
    auto answer = std::make_shared<GatewayAnswer>();
    ui_.RunInBackground([this, answer] { *answer = transport_.FetchGateway(); },
                        [this, answer] {
                            busy_ = false;
                            ApplyGatewayReply(*answer);
                        });
}

void UpdateSequence::ApplyGatewayReply(const GatewayAnswer& answer) {
    if (closeRequested_) return Finish(UpdateEnd::Closed);
    if (!answer.ok) return Finish(UpdateEnd::NoAnswer);
    reply_ = SplitGatewayReply(answer.body);
    if (reply_.VersionHasControlByte()) return Finish(UpdateEnd::NoAnswer);
    ui_.ResetProgress(reply_.SizeValue());
    Arm(kTimerCompare, kTimerCompareMs);
}

// Step B: the version comparison.
void UpdateSequence::ConfirmVersion() {
    const Profile ini(PathOf(kIniFile));
    const std::string installed =
        ini.GetString(kIniSection, kIniVersionKey, kDefaultVersion, kGatewayPieceLimit + 1);
    switch (CompareVersion(reply_.version, installed)) {
        case VersionDecision::Refused: {
            BoxRequest box;
            box.text = kRefusalText;
            box.caption = kRefusalCaption;
            box.icon = BoxIcon::None;
            box.buttons = BoxButtons::Ok;
            box.owner = "view";
            box.window = ui_.BoxOwner();
            boxes_.Show(box);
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
// no download; the announced size only sets the progress range.
void UpdateSequence::PrepareUpdateFile() {
    RemoveTemp();
    busy_ = true;
    auto ok = std::make_shared<bool>(false);
    const std::string temp = PathOf(kTempFile);
    const std::string version = reply_.version;
    ui_.RunInBackground(
        [this, ok, temp, version] {
            const auto signature = transport_.FetchSignature(cancel_);
            if (!signature) {
                ui_trace::Event("verify", "no-signature");
                return;
            }
            if (!UpdateVerifier::SignatureShapeOk(*signature)) {
                ui_trace::Event("verify", VerifyResultName(VerifyResult::BadSignatureShape));
                return;
            }
            const auto progress = [this](std::uint64_t received) { ui_.PostProgress(received); };
            if (!transport_.DownloadClient(temp, kDownloadLimit, progress, cancel_)) {
                ui_trace::Event("verify", "download-failed");
                return;
            }
            const VerifyResult result = verifier_.Verify(version, temp, *signature);
            ui_trace::Event("verify", VerifyResultName(result));
            *ok = result == VerifyResult::Ok;
        },
        [this, ok] {
            busy_ = false;
            FinishDownload(*ok);
        });
}

void UpdateSequence::FinishDownload(bool ok) {
    if (closeRequested_) {
        RemoveTemp();
        return Finish(UpdateEnd::Closed);
    }
    if (!ok) {
        Status(kStatusFailed);
        RemoveTemp();
        return Finish(UpdateEnd::DownloadFailed);
    }
    Status(kStatusDone);
    Arm(kTimerReplace, kTimerReplaceMs);
}

// Step D: the replacement.
void UpdateSequence::ReplaceClientStep() {
    const std::string when = LocalTimeText(clock_.Now());
    busy_ = true;
    auto result = std::make_shared<ReplaceResult>();
    const std::string temp = PathOf(kTempFile);
    const std::string client = PathOf(kClientFile);
    ui_.RunInBackground([result, temp, client] { *result = ReplaceClient(temp, client); },
                        [this, result, when] {
                            busy_ = false;
                            if (!result->ok) ui_trace::Event("replace", result->error);
                            FinishReplacement(result->ok, when);
                        });
}

void UpdateSequence::FinishReplacement(bool ok, const std::string& when) {
    if (ok) {
        // The new client is in place: record it even when the window is being closed.
        Profile ini(PathOf(kIniFile));
        ini.WriteString(kIniSection, kIniVersionKey, reply_.version);
        ini.WriteString(kIniSection, kIniUpdateKey, when);
        return Finish(closeRequested_ ? UpdateEnd::Closed : UpdateEnd::Updated);
    }
    Status(kStatusFailed);
    RemoveTemp();
    Finish(closeRequested_ ? UpdateEnd::Closed : UpdateEnd::ReplacementFailed);
}

}  // namespace pellora::updater
