#pragma once
// The real MMS editor opening the real MMS saved box against the simulator, the working folder
// a fresh temporary folder.

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/compose/mms_msg_box_dlg.h"
#include "client/compose/mms_msg_pane.h"
#include "client/compose/picture_statics.h"
#include "client/widgets/hand_cursor_edit.h"
#include "platform/cp949.h"
#include "tests/window/compose/mms_editor_fixture.h"
#include "tests/window/compose/msgbox_fixture.h"

namespace pellora::test {

/// One saved MMS message of a seed (UTF-8 texts).
struct SeedMms {
    std::string idx, title, msg, img1, img2, img3;
};

class MmsBoxFixture : public MmsEditorFixture {
  protected:
    using Dlg = CMMSMsgBoxDlg;

    /// Starts the simulator with options, logs testuser in with the temporary working folder
    /// and opens the editor with the real box behind 저장된 메시지 불러오기.
    void Start(SimOptions options = {}) {
        sim = std::make_unique<SimProcess>(std::move(options));
        sim->applyEnvironment();
        state.m_strId = "testuser";
        state.m_bLogin = true;
        state.m_szWorkDir = folder.path();
        savedBox = MakeMmsMsgBoxRunner(boxes);
        editor = OpenEditor();
    }
    void TearDown() override {
        MmsEditorFixture::TearDown();
        sim.reset();
    }

    /// A seed whose testuser holds messages, with each of files (server name, picture bytes)
    /// stored in fileSave/.
    std::string Seed(const std::vector<SeedMms>& messages,
                     const std::vector<std::pair<std::string, std::string>>& files) {
        std::ifstream in(std::string(PELLORA_SOURCE_DIR) + "/sim/seed.json");
        Json::Value seed;
        in >> seed;
        Json::Value list(Json::arrayValue);
        for (const SeedMms& m : messages) {
            Json::Value e;
            e["idx"] = m.idx;
            e["title"] = m.title;
            e["msg"] = m.msg;
            e["img1"] = m.img1;
            e["img2"] = m.img2;
            e["img3"] = m.img3;
            list.append(e);
        }
        seed["accounts"][0]["mms"] = list;
        int n = 0;
        for (const auto& [name, bytes] : files) {
            seed["files"][name]["path"] = seedFiles.Write("f" + std::to_string(n++), bytes);
        }
        Json::StreamWriterBuilder writer;
        writer["emitUTF8"] = true;
        return seedFiles.Write("seed.json", Json::writeString(writer, seed));
    }

    /// Presses 저장된 메시지 불러오기 and runs steps in the box; whether it ended with OK.
    void Load(const std::function<void(Dlg&)>& steps) {
        ASSERT_NE(editor, nullptr);
        RunBox<Dlg>(
            [this] {
                Press(editor, CMMSEditDlg::kLoadButtonId);
                return true;
            },
            steps);
    }
    /// Waits until timer 1 has shown the first page.
    static void WaitFirstPage(Dlg& dlg) {
        const wxString first = wxString::FromUTF8(CViewMMSRMsgScroll::kPlaceholder);
        EXPECT_TRUE(
            PumpUntil("the second view's next page", [&] { return dlg.View(1)->Text() != first; }));
    }
    /// A double click on a picture of a pane.
    static void DoubleClickPicture(CViewMMSRMsgScroll* pane, int k) {
        wxWindow* picture = pane->m_pPicture[static_cast<std::size_t>(k - 1)];
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(picture);
        picture->ProcessWindowEvent(event);
    }
    std::vector<std::string> Targets() { return RequestTargets(*sim); }
    /// The identifiers of testuser's saved MMS messages on the simulator.
    std::vector<std::string> SimIdx() {
        std::vector<std::string> out;
        const Json::Value dump = sim->state();
        for (const Json::Value& m : dump["users"]["testuser"]["mms"]) {
            out.push_back(m["idx"].asString());
        }
        return out;
    }
    /// The files in the working folder's imgtemp, sorted.
    std::vector<std::string> ImageTemp() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder.File("imgtemp"), ec)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string Picture(const std::string& name) const { return folder.File("imgtemp/" + name); }
    static std::string V(wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }
    /// The compose pane's slot k (1 to 3) as the send-list build reads it.
    PictureSlot Slot(int k) const {
        return editor->PictureSlots()[static_cast<std::size_t>(k - 1)];
    }

    TempFolder seedFiles{"pellora-mmsbox-seed"};
    std::unique_ptr<SimProcess> sim;
    CMMSEditDlg* editor = nullptr;
};

}  // namespace pellora::test
