#pragma once
// A main view on the simulator that opens the real saved-message boxes, with recording boxes.

#include <gtest/gtest.h>
#include <json/json.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/shell/shared_state.h"
#include "client/widgets/click_edit.h"
#include "platform/wx/wx_worker_wait.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/sim_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wx/event_pump.h"

namespace pellora::test {

/// Runs open (which shows a modal box of type Dlg); steps run inside its modal loop once it
/// is up, and not inside a web request's wait. A box that does not end within the wait bound
/// fails the test.
template <typename Dlg>
bool RunBox(const std::function<bool()>& open, const std::function<void(Dlg&)>& steps) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        ADD_FAILURE() << "the box did not end";
        for (wxWindow* w : wxTopLevelWindows) {
            if (auto* d = dynamic_cast<Dlg*>(w); d && d->IsModal()) d->EndModal(wxID_ABORT);
        }
    });
    guard.StartOnce(static_cast<int>(test::kWaitBound.count()));
    bool ran = false;
    wxTimer up;
    up.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (ran || WaitingForWorker()) return;
        Dlg* dlg = nullptr;
        for (wxWindow* w : wxTopLevelWindows) {
            if (auto* d = dynamic_cast<Dlg*>(w); d && d->IsModal()) dlg = d;
        }
        if (dlg == nullptr) return;
        ran = true;
        up.Stop();
        steps(*dlg);
    });
    up.Start(10);
    const bool result = open();
    up.Stop();
    EXPECT_TRUE(ran) << "the box was never up";
    return result;
}

/// Waits until timer 1 has shown the first page.
inline void WaitFirstPage(wxTextCtrl* slot1) {
    EXPECT_TRUE(PumpUntil("the first page", [slot1] { return !slot1->GetValue().empty(); }));
}
/// Presses button id of dlg as a click would.
inline void Press(wxWindow& dlg, int id) {
    auto* button = dynamic_cast<wxButton*>(dlg.FindWindow(id));
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}
/// A double click on edit, as the toolkit reports it.
inline void DoubleClick(wxTextCtrl* edit) {
    wxMouseEvent event(wxEVT_LEFT_DCLICK);
    event.SetEventObject(edit);
    edit->ProcessWindowEvent(event);
}
/// An edit's text and a window's title (UTF-8).
inline std::string Value(wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }
inline std::string Title(wxWindow& w) { return w.GetLabel().utf8_string(); }

/// The request targets the simulator's web server received, in order.
inline std::vector<std::string> RequestTargets(const SimProcess& sim) {
    std::vector<std::string> out;
    for (const Json::Value& e : sim.logEntries("http")) {
        if (e["event"].asString() == "request") out.push_back(e["target"].asString());
    }
    return out;
}

/// The simulator, the user "testuser" logged in, and helpers to run a box modally.
class MsgBoxFixture : public ::testing::Test {
  protected:
    void StartSim() {
        sim = std::make_unique<SimProcess>(options);
        sim->applyEnvironment();
        state.m_strId = "testuser";
        state.m_bLogin = true;
    }
    void TearDown() override { EXPECT_TRUE(Settle(IdleTime::Run)); }

    /// A seed like the shipped one whose testuser holds list (array of objects) under key.
    std::string SeedWith(const std::string& key, const Json::Value& list) {
        std::ifstream in(std::string(PELLORA_SOURCE_DIR) + "/sim/seed.json");
        Json::Value seed;
        in >> seed;
        seed["accounts"][0][key] = list;
        Json::StreamWriterBuilder writer;
        writer["emitUTF8"] = true;
        return folder.Write("seed.json", Json::writeString(writer, seed));
    }

    std::vector<std::string> Targets() { return RequestTargets(*sim); }
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> out;
        for (const BoxRequest& b : boxes.Boxes()) out.push_back(b.text);
        return out;
    }
    /// The identifiers of testuser's saved messages of kind on the simulator.
    std::vector<std::string> SimIdx(const std::string& kind) {
        Json::Value dump;
        std::istringstream in(sim->control("state"));
        in >> dump;
        std::vector<std::string> out;
        for (const Json::Value& m : dump["users"]["testuser"][kind]) {
            out.push_back(m["idx"].asString());
        }
        return out;
    }
    void Fault(const std::string& fault) {
        sim->control("fault?set=" + fault);  // in force once the control page answers
    }

    TempFolder folder{"pellora-msgbox"};
    SimOptions options;
    std::unique_ptr<SimProcess> sim;
    SharedState state;
    RecordingMessageBoxService boxes;
};

}  // namespace pellora::test
