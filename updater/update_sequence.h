#pragma once
// The update run: timers 2, 1, 3, 4 and the steps A to D, deciding how the run ends.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/message_box.h"
#include "platform/ui_seams.h"
#include "updater/gateway_reply.h"
#include "updater/staged_download.h"
#include "updater/update_end.h"
#include "updater/update_transport.h"
#include "updater/update_ui.h"
#include "updater/update_verifier.h"

namespace pellora::updater {

/// Timer ids and periods of the chain.
inline constexpr int kTimerCompare = 1;
inline constexpr int kTimerRequest = 2;
inline constexpr int kTimerDownload = 3;
inline constexpr int kTimerReplace = 4;
inline constexpr int kTimerRequestMs = 500;
inline constexpr int kTimerCompareMs = 500;
inline constexpr int kTimerDownloadMs = 1000;
inline constexpr int kTimerReplaceMs = 500;

/// Status texts (UTF-8).
inline constexpr const char* kStatusChecking = "업데이트 할 내용을 확인하는중......";
inline constexpr const char* kStatusRequest = "업데이트 버전 확인하는중......";
inline constexpr const char* kStatusPreparing = "업데이트 화일 준비중............";
inline constexpr const char* kStatusCurrent = " [확인] 최신 버전으로 업데이트 확인.......";
inline constexpr const char* kStatusDone = " [알림]  업데이트 작업 완료!!............";
inline constexpr const char* kStatusFailed = " [오류] 업데이트 작업 실패!!............";
/// The refusal box.
inline constexpr const char* kRefusalText =
    "관리자에 문의하셔서 새로운 프로그램을 다운받아 사용하세요!";
inline constexpr const char* kRefusalCaption = "::::알림창";

/// Moments of a run at which a test may act as someone else on the machine would; each is
/// called on the worker thread with the path concerned and the run waits for it. Empty in the
/// program.
struct UpdateHooks {
    std::function<void(const std::string& folder)> folderMade;  ///< the private folder, empty
    std::function<void(const std::string& file)> checked;       ///< the download passed its check
};

/// One run of the updater. Files are addressed inside folder (the current directory).
class UpdateSequence {
  public:
    UpdateSequence(UpdateUi& ui, UpdateTransport& transport, MessageBoxService& boxes,
                   const UpdateVerifier& verifier, const Clock& clock, std::string folder = ".",
                   UpdateHooks hooks = {});

    /// First status text, arms timer 2.
    void OnInitialUpdate();
    /// Runs the step of the timer id (its timer has fired).
    void OnTimer(int id);
    /// The user asks to close the window: between two steps the run ends at once; during a
    /// step it ends when the step is over. The client is not started either way.
    void OnCloseRequest();

    /// How the run ended (None while it runs).
    UpdateEnd End() const { return m_end; }
    /// True while a step runs off the UI thread.
    bool Busy() const { return m_busy; }
    /// The reply as split in step A.
    const GatewayReply& Reply() const { return m_reply; }

  private:
    void CheckUpdateVersion();
    void ApplyGatewayReply(const GatewayAnswer& answer);
    void ConfirmVersion();
    void PrepareUpdateFile();
    void FinishDownload(bool ok);
    void ReplaceClientStep();
    void FinishReplacement(bool ok, const std::string& when);
    void Arm(int id, int milliseconds);
    void Status(const char* text);
    void Finish(UpdateEnd end);
    std::string PathOf(const char* name) const;
    void RemoveTemp();
    bool Download(StagedDownload& stage, const std::string& version);

    UpdateUi& m_ui;
    UpdateTransport& m_transport;
    MessageBoxService& m_boxes;
    const UpdateVerifier& m_verifier;
    const Clock& m_clock;
    std::string m_folder;
    UpdateHooks m_hooks;
    std::shared_ptr<StagedDownload> m_stage;  ///< the download, from step C to step D
    GatewayReply m_reply;
    std::string m_clientVersion;  ///< the version the installed client's file carries, if any
    UpdateEnd m_end = UpdateEnd::None;
    int m_armed = 0;
    bool m_busy = false;
    bool m_closeRequested = false;
    std::atomic<bool> m_cancel{false};
};

}  // namespace pellora::updater
