#pragma once
// A send-list build with its grid, shared state, boxes, clock and controls in memory.

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "client/recipients/grid_model.h"
#include "client/sending/send_build_input.h"
#include "client/sending/send_list.h"
#include "client/sending/send_list_builder.h"
#include "client/shell/shared_state.h"
#include "platform/cp949.h"
#include "platform/ui_seams.h"
#include "tests/support/local_time.h"
#include "tests/support/recording_message_box_service.h"

namespace pellora::test {

/// A clock that stands still at a set local time.
class FixedClock : public Clock {
  public:
    std::chrono::system_clock::time_point Now() const override { return now; }
    /// Sets the local time.
    void SetLocal(int year, int month, int day, int hour, int minute, int second) {
        now = LocalMoment(year, month, day, hour, minute, second);
    }
    /// The local time as seconds since the epoch.
    static std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
        return std::chrono::system_clock::to_time_t(
            LocalMoment(year, month, day, hour, minute, second));
    }
    std::chrono::system_clock::time_point now{};
};

/// Records what the build did to the view's controls.
class RecordingBuildControls : public SendBuildControls {
  public:
    void SetSendTo(const std::string& text) override { sendTo = text; }
    void SetProgressRange(int max) override { progressMax = max; }
    void SetProgress(int position) override { progress = position; }
    void EnableBuildButtons(bool enable) override {
        buttonsEnabled = enable;
        if (!enable) disabledOnce = true;
    }
    void PreviewWritten() override { ++previews; }

    std::string sendTo = "(unchanged)";
    int progressMax = -1;
    int progress = -1;
    bool buttonsEnabled = true;
    bool disabledOnce = false;
    int previews = 0;
};

/// An LMS or MMS editor.
class FakeEditor : public SendEditorSource {
  public:
    bool TitleEdited() const override { return titleEdited; }
    std::string TitleText() const override { return title; }
    bool BodyEdited() const override { return bodyEdited; }
    std::string BodyText() const override { return body; }
    std::array<PictureSlot, 3> PictureSlots() const override { return slots; }

    bool titleEdited = true;
    std::string title;
    bool bodyEdited = true;
    std::string body;
    std::array<PictureSlot, 3> slots;
};

/// Everything one build needs, with a grid of [row number, phone, column 2, column 3].
struct BuildFixture {
    BuildFixture()
        : builder(state, grid, boxes, clock, [this] {
              ++rejectLoads;
              return rejects;
          }) {
        state.m_strId = "user1";
        state.m_szLoginValue = "7";
        state.m_szLoginText = "LT";
        grid.SetColumnCount(4);
        grid.SetRowCount(1);
        form.receiverColumn = 1;
        form.callbackSelection = 0;
        form.callbackText = "0212345678";
        form.sendFrom = "1";
        form.sendTo = "100000";
        form.smsText = "hi";
        clock.SetLocal(2024, 5, 1, 9, 0, 0);
    }

    /// Appends a data row.
    void Row(const std::string& phone, const std::string& col2 = "", const std::string& col3 = "") {
        const int r = grid.RowCount();
        grid.SetRowCount(r + 1);
        grid.SetText(r, 0, std::to_string(r));
        grid.SetText(r, 1, phone);
        grid.SetText(r, 2, col2);
        grid.SetText(r, 3, col3);
    }

    /// Ticks placeholder n (1 to 4) for grid column c.
    void Tick(int n, int column) {
        form.combine[static_cast<std::size_t>(n - 1)] = true;
        form.combineColumn[static_cast<std::size_t>(n - 1)] = column;
        form.combineText[static_cast<std::size_t>(n - 1)] = std::to_string(column);
    }

    SendBuildOutcome Build(const SendEditorSource* lms = nullptr,
                           const SendEditorSource* mms = nullptr, bool connectionOpen = false) {
        return builder.OnPreviewSendData(form, lms, mms, connectionOpen,
                                         {list, estimatedBytes, imageCount, combined}, controls);
    }

    /// The text of the last box, UTF-8.
    std::string LastBox() const {
        return boxes.Boxes().empty() ? std::string() : boxes.Boxes().back().text;
    }

    /// The phones of the list, in order.
    std::vector<std::string> Phones() const {
        std::vector<std::string> phones;
        for (const auto& item : list) phones.push_back(item->m_strPhone.Str());
        return phones;
    }

    SharedState state;
    GridModel grid;
    RecordingMessageBoxService boxes;
    FixedClock clock;
    RecordingBuildControls controls;
    std::vector<std::string> rejects;
    int rejectLoads = 0;
    SendListBuilder builder;
    SendBuildForm form;
    SendList list;
    int estimatedBytes = -1;
    int imageCount = -1;
    bool combined = false;
};

}  // namespace pellora::test
