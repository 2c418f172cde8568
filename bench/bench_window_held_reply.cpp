#include "bench_window_held_reply.h"

#include <wx/stattext.h>

#include <cstdio>
#include <string>

#include "bench_gap_probe.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/sim_process.h"
#include "tests/window/send/view_input.h"

namespace pellora::bench {
namespace {

constexpr const char* kStage = "held_page_read";
/// The service holds the balance page's reply this long.
constexpr const char* kHold = "http_delay=3000:ClientStatview.jsp";
/// The window must not stop longer than this while it waits.
constexpr double kGapTargetMs = 100;

bool Fail(const std::string& reason) {
    std::printf("%s FAILED\n", kStage);
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", kStage, reason.c_str());
    return false;
}

}  // namespace

bool HeldPageRead(CPellora2View& view, test::SimProcess& sim, RecordingMessageBoxService& boxes) {
    wxWindow* balance = view.FindWindow(view_id::kBalance);
    if (balance == nullptr) return Fail("no balance label");
    balance->SetLabel(wxString());
    boxes.Clear();
    sim.control("fault?set=" + test::PercentEncode(kHold));
    GapProbe probe;
    probe.Begin();
    test::PressButton(view, view_id::kRefreshBalance);
    const double gap = probe.End();
    sim.control("fault?clear=http_delay");
    if (balance->GetLabel().empty() || !boxes.Boxes().empty()) {
        return Fail("the balance was not shown" +
                    (boxes.Boxes().empty() ? std::string() : " [" + boxes.Boxes()[0].text + "]"));
    }
    std::printf("%s seconds=%.3f longest_gap_ms=%.1f\n", kStage, probe.Seconds(), gap);
    std::fflush(stdout);
    // A missed target is a figure, not a broken stage: it is reported and the run goes on.
    if (gap >= kGapTargetMs) {
        char reason[96];
        std::snprintf(reason, sizeof reason,
                      "the window stopped %.1f ms, the target is under %.0f ms", gap, kGapTargetMs);
        Fail(reason);
    }
    return true;
}

}  // namespace pellora::bench
