#pragma once
// The updater's start-up: the libraries it cannot run without.

#include <functional>

#include "platform/message_box.h"

namespace pellora::updater {

/// Box text when the network library cannot start.
inline constexpr const char* kSocketsFailedText = "Windows 소켓을 초기화하지 못했습니다.";
/// Box text when the component library cannot start.
inline constexpr const char* kComponentsFailedText =
    "OLE를 초기화할 수 없습니다. OLE 라이브러리 버전이 올바른지 확인하십시오.";

/// The start-up steps that may fail.
struct StartupSteps {
    std::function<bool()> startNetwork;     ///< the network library (sockets)
    std::function<bool()> startComponents;  ///< the crypto library the check relies on
};

/// The real steps: libcurl's and libsodium's global initialisation.
StartupSteps DefaultStartupSteps();

/// Runs the steps in order; the first that fails shows its box (OK, warning icon, caption
/// "PelloraUpdater") and the result is false: the updater then ends without starting the
/// client.
bool RunStartupChecks(const StartupSteps& steps, MessageBoxService& boxes);

}  // namespace pellora::updater
