/*
 * Drives a real main frame and view, logged in to a simulator it starts itself, through a fixed
 * sequence of window stages, and prints one figures line per stage. RunWindow sets up a private
 * working folder and the toolkit, then hands control to WindowBench, whose Run calls Start, then
 * the stages in order, then Stop. The stages share the frame, the view, the recording message-box
 * service and the simulator, and each one starts from the state the previous one left. A stage
 * that fails stops the later ones, while a missed timing target only sets m_missed.
 */
#include "bench_window.h"

#include <stdlib.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench_data.h"
#include "bench_gap_probe.h"
#include "bench_window_book.h"
#include "bench_window_held_reply.h"
#include "bench_window_xlsx.h"
#include "client/recipients/grid_model.h"
#include "client/recipients/recipient_grid.h"
#include "client/recipients/sheet_select_dlg.h"
#include "client/sending/send_run.h"
#include "client/shell/main_frame.h"
#include "client/shell/notice_dlg.h"
#include "client/shell/web_browser.h"
#include "client/view/main_view_ids.h"
#include "client/view/pellora2_view.h"
#include "platform/wx/wx_async_socket.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/sim_process.h"
#include "tests/support/wx/event_pump.h"
#include "tests/support/wx/real_seams.h"
#include "tests/window/send/file_dialog_answer.h"
#include "tests/window/send/view_input.h"

namespace pellora::bench {

namespace {

// Lets the toolkit deliver what is pending (paints, the display's answers) between steps.
void Drain() {
    // The predicate never holds, so this always pumps for the full 100 ms rather than returning
    // once the queue is empty.
    test::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
}

using std::chrono::seconds;
using test::PumpUntil;

// The most entries of the address-book stages.
constexpr int kBookEntries = 100'000;

// OnInit creates no window, so CallOnInit leaves everything to WindowBench.
class BenchApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};

// Counted by PrintAssert; any assertion during the whole run makes RunWindow return 1 even when
// every stage worked.
int g_asserts = 0;

void PrintAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                 const wxString& msg) {
    ++g_asserts;
    std::fprintf(stderr, "toolkit assertion %s:%d in %s: %s %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
}

// A web view that shows nothing.
class BlankBrowser : public CWebBrowser2 {
  public:
    // The panel is created as a child of parent, so the toolkit's parent window owns it and this
    // class never deletes it.
    BlankBrowser(wxWindow* parent, int id) : m_window(new wxPanel(parent, id)) {}
    wxWindow* Window() override { return m_window; }
    void Navigate(const std::string&) override {}

  private:
    wxWindow* m_window;
};

void PrintGap(const std::string& stage, const GapProbe& probe, double longestMs, int rows) {
    std::printf("%s seconds=%.3f longest_gap_ms=%.1f rows=%d\n", stage.c_str(), probe.Seconds(),
                longestMs, rows);
    std::fflush(stdout);
}

// Puts FAILED on stdout next to the figures lines and the reason on stderr; returning false lets a
// stage write return Fail(...).
bool Fail(const std::string& stage, const std::string& reason) {
    std::printf("%s FAILED\n", stage.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "%s: %s\n", stage.c_str(), reason.c_str());
    return false;
}

// The main frame with its view, logged in to a simulator, in a working folder of its own.
class WindowBench {
  public:
    WindowBench(const std::filesystem::path& folder, int rows, int repeats)
        : m_folder(folder), m_rows(rows), m_repeats(repeats) {}

    // The && chain short-circuits, so the first stage that fails skips every later one, but Stop
    // still runs.
    bool Run() {
        if (!Start()) return false;
        // The client's first imports come first.
        const FirstImportOutcome first =
            RunFirstXlsxImports(*m_view, m_boxes, m_xlsxPath, m_rows, m_repeats);
        const bool ok = first.ran && HeldPageRead(*m_view, *m_sim, m_boxes) && ImportXlsx() &&
                        ImportText() && Preview() && DeleteRow() && Send() &&
                        RunBookStages(*m_frame, *m_sim, m_boxes, std::min(m_rows, kBookEntries));
        Stop();
        // A run that worked still fails when a first import missed its targets or the preview set
        // m_missed.
        return ok && first.targetsMet && !m_missed;
    }

  private:
    bool Start() {
        const std::vector<Recipient> recipients = MakeRecipients(m_rows);
        m_textPath = (m_folder / "recipients.txt").string();
        m_xlsxPath = (m_folder / "recipients.xlsx").string();
        WriteTextFile(m_textPath, recipients);
        if (!WriteWorkbook(m_xlsxPath, recipients)) return Fail("window", "cannot write workbook");
        // 10,000 of the recipients go into the reject list written beside the recipient files.
        WriteRejectList(m_folder.string(), recipients, 10'000);
        test::SimOptions options;
        options.lifetimeSeconds = 1800;
        options.extraArgs = {"--records-log", "summary"};
        // The seeded balance pays for 600,000 messages: a larger list is accepted all the same.
        options.faults = {"check_result=0"};
        // A start that times out on a loaded machine is tried again.
        std::string why;
        // Up to three attempts; the loop ends as soon as one constructor returns, and why keeps
        // only the last exception's text.
        for (int attempt = 0; attempt < 3 && !m_sim; ++attempt) {
            try {
                m_sim = std::make_unique<test::SimProcess>(options);
            } catch (const std::exception& e) {
                why = e.what();
            }
        }
        if (!m_sim) return Fail("window", "the simulator does not start: " + why);
        m_sim->applyEnvironment();

        MainFrameServices services;
        services.boxes = &m_boxes;
        services.sockets = &m_sockets;
        services.browser = [](wxWindow* parent, int id) {
            return std::make_unique<BlankBrowser>(parent, id);
        };
        services.mainView = [this](CMainFrame& f, wxWindow* parent) {
            // The view is created as a child of parent; m_view keeps a raw pointer to it for the
            // stages.
            m_view =
                new CPellora2View(parent, f, f.Boxes(), test::WithRealSeams(MainViewServices{}));
            return MainViewParts{m_view, m_view};
        };
        services.openBrowser = [](const std::string&) {};
        m_frame = new CMainFrame(test::WithRealSeams(services));
        // Clearing m_frame when the frame itself is destroyed lets Stop wait for the real
        // destruction and keeps later code from using a dead pointer.
        m_frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == m_frame) m_frame = nullptr;
            e.Skip();
        });
        m_frame->Show();
        Drain();
        m_frame->m_strId = "testuser";
        m_frame->m_strPasswd = "testpass";
        m_frame->ConnectServer();
        if (!PumpUntil([this] { return m_frame->m_bLogin; }, seconds(10))) {
            return Fail("window", "no login to the simulator");
        }
        // The notice window opens after the login; it is put away before the stages.
        PumpUntil([this] { return m_frame->m_pNoticeDlg != nullptr; }, seconds(5));
        Drain();
        if (m_frame->m_pNoticeDlg) m_frame->m_pNoticeDlg->Hide();
        return true;
    }

    void Stop() {
        // Returns at once when the frame is already gone.
        if (!m_frame) return;
        m_frame->m_bLogin = false;
        m_frame->CloseSocket();
        // Destroy does not delete the frame at once, so Stop pumps until the destroy handler has
        // cleared m_frame.
        m_frame->Destroy();
        PumpUntil([this] { return m_frame == nullptr; }, seconds(5));
        Drain();
    }

    // Counts the grid model's rows, which is one more than the recipients once an import is
    // complete.
    int GridRows() const { return m_view->m_grid->Model().RowCount(); }

    std::string Boxes() const {
        std::string out;
        for (const BoxRequest& box : m_boxes.Boxes()) out += " [" + box.text + "]";
        return out;
    }

    // Presses button in the view and answers its open-file dialog with path; the measurement
    // starts when the dialog is accepted and ends when the grid holds every row.
    bool Import(const std::string& stage, int button, const std::string& path,
                const std::function<void()>& duringImport) {
        // Cleared first, so any box shown during the import counts as a failure.
        m_boxes.Clear();
        GapProbe probe;
        test::FileDialogAnswer answer(path);
        // The probe starts at the moment the dialog was accepted, not at this tick, so the time
        // until the next tick is counted too; duringImport runs only once the probe is active.
        probe.onTick = [&] {
            // The first tick after the acceptance; the interval since it counts.
            if (!probe.Active() && answer.Answered()) probe.BeginAt(answer.AnsweredAt());
            if (probe.Active() && duringImport) duringImport();
        };
        test::PressButton(*m_view, button);
        const bool filled =
            PumpUntil([&] { return probe.Active() && GridRows() == m_rows + 1; }, seconds(600));
        // Checked before End, so a dialog that was never answered is reported as such rather than
        // as a short grid.
        if (!answer.Answered()) return Fail(stage, "the open-file dialog was not answered");
        const double gap = probe.End();
        if (!filled || !m_boxes.Boxes().empty()) {
            return Fail(stage, std::to_string(GridRows()) + " grid rows for " +
                                   std::to_string(m_rows) + Boxes());
        }
        PrintGap(stage, probe, gap, m_rows);
        return true;
    }

    // 전송초기화: the grid empty, so that a full grid shows the import's end.
    void ResetSend() {
        test::PressButton(*m_view, view_id::kResetSend);
        Drain();
    }

    bool ImportXlsx() {
        ResetSend();
        bool chosen = false;
        // chosen makes the sheet chooser answered once only, even if it stays shown for several
        // more ticks.
        return Import("window_import_xlsx", view_id::kExcelFile, m_xlsxPath, [&] {
            if (chosen) return;
            for (wxWindow* window : wxTopLevelWindows) {
                auto* chooser = dynamic_cast<CSheetSelectDlg*>(window);
                if (chooser && chooser->IsShown()) {
                    chosen = true;
                    chooser->OnDblclkSheetList(0);  // a double click on the first sheet
                    return;
                }
            }
        });
    }

    bool ImportText() {
        ResetSend();
        // Delimiter item 1 is the comma that the recipients file is written with.
        test::ChooseItem(*m_view, view_id::kDelimiterCombo, 1);  // ","
        return Import("window_import_text", view_id::kTextFile, m_textPath, {});
    }

    bool Preview() {
        test::ChooseItem(*m_view, view_id::kReceiverCol, 2);
        test::TickBox(*m_view, view_id::kCombine1, true);
        test::ChooseItem(*m_view, view_id::kCombineList1, 1);
        test::ChooseItem(*m_view, view_id::kCallback, 0);
        m_view->m_editMessage->SetFocus();
        m_view->m_editMessage->WriteText(wxString::FromUTF8("<@1@>님 안녕하세요"));
        Drain();
        m_boxes.Clear();
        // Timed from the press until the first message box appears; that box must begin with the
        // preview summary text, and the view's send list must not be empty.
        GapProbe probe;
        probe.Begin();
        test::PressButton(*m_view, view_id::kPreview);
        const bool shown = PumpUntil([&] { return !m_boxes.Boxes().empty(); }, seconds(600));
        const double gap = probe.End();
        if (!shown || m_boxes.Boxes()[0].text.rfind("총 데이터", 0) != 0 ||
            m_view->m_listSend.empty()) {
            return Fail("window_preview",
                        std::to_string(m_view->m_listSend.size()) + " items built" + Boxes());
        }
        std::fprintf(stderr, "window_preview:%s\n", Boxes().c_str());
        PrintGap("window_preview", probe, gap, m_rows);
        // The window stops for at most 100 ms up to 100,000 rows, 250 ms above.
        const int targetMs = m_rows <= 100'000 ? 100 : 250;
        if (gap >= targetMs) {
            m_missed = true;
            Fail("window_preview", "longest gap over " + std::to_string(targetMs) + " ms");
        }
        // A missed target returns true so that the delete and send stages still run and print
        // their figures.
        return true;
    }

    // The preview in use: scrolled to its end and back to its middle, where one selected row
    // goes by 행삭제 and its message with it; no row holds a size of its own.
    bool DeleteRow() {
        RecipientGrid& grid = *m_view->m_grid;
        const int shown = grid.GetNumberRows();
        // With 1,001 grid rows, row 500 is picked; the model is read at row + 1 because its rows
        // are one ahead of the grid's.
        const int row = shown / 2;
        const std::size_t items = m_view->m_listSend.size();
        const std::string number(grid.Model().Text(row + 1, 0));
        m_boxes.Clear();
        GapProbe probe;
        probe.Begin();
        grid.MakeCellVisible(shown - 1, 0);
        const bool atEnd = PumpUntil([&] { return grid.IsVisible(shown - 1, 0); }, seconds(60));
        grid.MakeCellVisible(row, 0);
        grid.SelectRow(row);
        const bool atRow = PumpUntil([&] { return grid.IsVisible(row, 0); }, seconds(60));
        test::PressButton(*m_view, view_id::kDeleteRow);
        const bool deleted =
            PumpUntil([&] { return grid.GetNumberRows() == shown - 1; }, seconds(60));
        Drain();
        const double gap = probe.End();
        bool listed = false;
        // The deleted row's message is gone only when no item's preview row, as text, equals the
        // number read before the delete.
        for (const auto& item : m_view->m_listSend) {
            listed = listed || std::to_string(item->m_nPreviewRow) == number;
        }
        if (!atEnd || !atRow || !deleted || listed || m_view->m_listSend.size() != items - 1 ||
            !m_boxes.Boxes().empty() || !grid.GetRowSizes().m_customSizes.empty()) {
            return Fail("window_delete_row",
                        "row " + number + " of " + std::to_string(shown) + ": " +
                            std::to_string(grid.GetNumberRows()) + " rows and " +
                            std::to_string(m_view->m_listSend.size()) + " items left" + Boxes());
        }
        PrintGap("window_delete_row", probe, gap, shown);
        return true;
    }

    bool Send() {
        // items is taken before the press; the completion box must name exactly this count.
        const std::size_t items = m_view->m_listSend.size();
        m_boxes.Clear();
        GapProbe probe;
        probe.Begin();
        test::PressButton(*m_view, view_id::kSend);
        // The run ends (its connection closed) 500 ms after its last record, or at a failure.
        const bool ended = PumpUntil([&] { return !m_view->Run().Active(); }, seconds(900));
        const double gap = probe.End();
        // Every item must have left the send list when the run ends; an inactive run with items
        // left is a failure.
        const bool streamed = ended && m_view->m_listSend.empty();
        const std::string done = "총 [" + std::to_string(items) + "] 건 전송이 완료되었습니다.";
        const bool reported = streamed &&
                              PumpUntil([&] { return !m_boxes.Boxes().empty(); }, seconds(300)) &&
                              m_boxes.Boxes()[0].text == done;
        if (!streamed || !reported) {
            return Fail("window_send", std::to_string(m_view->m_listSend.size()) + " of " +
                                           std::to_string(items) + " items left" + Boxes());
        }
        PrintGap("window_send", probe, gap, static_cast<int>(items));
        return true;
    }

    std::filesystem::path m_folder;
    int m_rows;
    int m_repeats;
    std::string m_textPath, m_xlsxPath;
    // Null until a start attempt succeeds; the retry loop in Start tests it as a bool.
    std::unique_ptr<test::SimProcess> m_sim;
    RecordingMessageBoxService m_boxes;
    WxAsyncSocketFactory m_sockets;
    // Raw pointer that the wxEVT_DESTROY handler resets to null, so Stop can tell when the frame
    // is really gone.
    CMainFrame* m_frame = nullptr;
    CPellora2View* m_view = nullptr;
    bool m_missed = false;  // a stage missed its target; the others still ran
};

}  // namespace

int RunWindow(int rows, int repeats, int argc, char** argv) {
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the new folder's path.
    char pattern[] = "/tmp/pellora-bench-window-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directories(folder / "config");
    std::filesystem::create_directories(folder / "LOG");
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    const std::filesystem::path oldCwd = std::filesystem::current_path();
    // The client writes relative paths, such as LOG, into the current folder, so the run works
    // inside the temporary one.
    std::filesystem::current_path(folder);

    // The instance must be set before wxEntryStart, which uses it.
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the toolkit does not start (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(PrintAssert);
    wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->CallOnInit();
    bool ok = false;
    {
        WindowBench bench(folder, rows, repeats);
        ok = bench.Run();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    std::filesystem::current_path(oldCwd);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (g_asserts > 0) std::fprintf(stderr, "%d toolkit assertions\n", g_asserts);
    // Success needs both every stage to have worked and met its targets and no toolkit assertion.
    return ok && g_asserts == 0 ? 0 : 1;
}

}  // namespace pellora::bench
