#include "bench_window_book.h"

#include <curl/curl.h>
#include <wx/choice.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_gap_probe.h"
#include "client/addressbook/addr_book_dlg.h"
#include "client/addressbook/addr_ids.h"
#include "client/addressbook/addr_list_ctrl.h"
#include "client/addressbook/addr_pages.h"
#include "client/addressbook/move_group_dlg.h"
#include "client/shell/main_frame.h"
#include "platform/cp949.h"
#include "platform/http_client.h"
#include "tests/support/recording_message_box_service.h"
#include "tests/support/sim_process.h"
#include "tests/support/wx/event_pump.h"

namespace pellora::bench {
namespace {

using std::chrono::seconds;

constexpr int kGroups = 50;
// The client's own time an action may take beyond the server's replies.
constexpr double kClientTarget = 1.5;

std::size_t KeepBytes(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Seconds a plain GET of target takes on the simulator's web port, the whole body read.
double PlainFetchSeconds(const test::SimProcess& sim, const std::string& target) {
    CURL* curl = curl_easy_init();
    if (!curl) return 0;
    std::string body;
    const std::string url = "http://" + sim.host() + ":" + std::to_string(sim.webPort()) + target;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    const auto start = std::chrono::steady_clock::now();
    curl_easy_perform(curl);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    curl_easy_cleanup(curl);
    return took.count();
}

// Plain reads of each page whose fastest is taken as the server's time for it.
constexpr int kServerReads = 3;

// The server's time for the two pages of a load: the fastest of the plain reads of each.
double ServerLoadSeconds(const test::SimProcess& sim, const std::string& id) {
    double total = 0;
    for (const std::string& target : {AddrGroupPage(id), AddrEntryPage(id)}) {
        double fastest = PlainFetchSeconds(sim, target);
        for (int n = 1; n < kServerReads; ++n) {
            fastest = std::min(fastest, PlainFetchSeconds(sim, target));
        }
        total += fastest;
    }
    return total;
}

std::string GroupName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "그룹%02d", n);
    return cp949::FromUtf8(name);
}

// The frame's HTTP client, with the time its posts take: the server's reading of a post is
// counted as the server's time.
class PostTimingHttpClient : public HttpClient {
  public:
    explicit PostTimingHttpClient(HttpClient& inner) : m_inner(inner) {}

    HttpGetResult ReadPage(const PageRequest& request, std::string& reply) override {
        return m_inner.ReadPage(request, reply);
    }
    FormPostResult PostForm(const FormPostRequest& request) override {
        const auto start = std::chrono::steady_clock::now();
        FormPostResult result = m_inner.PostForm(request);
        m_postSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return result;
    }
    DownloadResult Download(const DownloadRequest& request) override {
        return m_inner.Download(request);
    }

    /// Seconds spent in posts since the last call; the count starts again.
    double TakePostSeconds() { return std::exchange(m_postSeconds, 0.0); }

  private:
    HttpClient& m_inner;
    double m_postSeconds = 0;
};

class BookBench {
  public:
    BookBench(CMainFrame& frame, test::SimProcess& sim, RecordingMessageBoxService& boxes,
              int entries)
        : m_frame(frame), m_sim(sim), m_boxes(boxes), m_entries(entries), m_http(frame.Http()) {}

    bool Run() {
        const std::string query = "addrbook?id=" + test::PercentEncode(m_frame.m_strId) +
                                  "&groups=" + std::to_string(kGroups) +
                                  "&entries=" + std::to_string(m_entries);
        if (m_sim.control(query) != "ok\n") return Fail("window_book_open", "no address book");
        const bool worked = Open() && Move() && Delete();
        return worked && !m_missed;
    }

  private:
    static bool Fail(const std::string& stage, const std::string& reason) {
        std::printf("%s FAILED\n", stage.c_str());
        std::fflush(stdout);
        std::fprintf(stderr, "%s: %s\n", stage.c_str(), reason.c_str());
        return false;
    }

    // Entries the simulator dealt to group n (1-based) of kGroups.
    int DealtTo(int n) const { return m_entries / kGroups + (n <= m_entries % kGroups ? 1 : 0); }

    std::string ListText(long row, int column) const {
        return cp949::FromUtf8(m_book->List()->GetItemText(row, column).utf8_string());
    }

    std::string Boxes() const {
        std::string out;
        for (const BoxRequest& box : m_boxes.Boxes()) out += " [" + box.text + "]";
        return out;
    }

    // Waits until the list shows rows rows of group, and has painted them.
    bool Shows(const std::string& group, int rows) {
        const bool shown = test::PumpUntil(
            [&] {
                return m_book->Book().m_strCurGroup == group &&
                       m_book->List()->GetItemCount() == rows;
            },
            seconds(120));
        m_book->List()->Update();
        return shown;
    }

    // What the list shows: its count and its first and last names.
    std::string Shown() const {
        CAddrListCtrl& list = *m_book->List();
        const long count = list.GetItemCount();
        std::string out = std::to_string(count) + " rows";
        if (count > 0) out += ", " + ListText(0, 1) + " ... " + ListText(count - 1, 1);
        return cp949::ToUtf8(out);
    }

    // Prints the stage's figures, and FAILED when its client time missed the target; false
    // only when the stage did not work.
    bool Report(const std::string& stage, GapProbe& probe, double gap) {
        const double server = ServerLoadSeconds(m_sim, m_frame.m_strId) + m_http.TakePostSeconds();
        const double client = probe.Seconds() - server;
        std::printf(
            "%s seconds=%.3f server_seconds=%.3f client_seconds=%.3f longest_gap_ms=%.1f "
            "entries=%d\n",
            stage.c_str(), probe.Seconds(), server, client, gap, m_entries);
        std::fflush(stdout);
        if (client > kClientTarget) {
            char why[96];
            std::snprintf(why, sizeof why, "%.3f s of client time, more than %.1f s", client,
                          kClientTarget);
            // A missed target still lets the later stages run and print their figures.
            Fail(stage, why);
            m_missed = true;
        }
        return true;
    }

    // The manager opened from the server and the first group selected.
    bool Open() {
        m_boxes.Clear();
        m_book = std::make_unique<CAddrBookDlg>(&m_frame, m_frame, m_boxes, m_http);
        GapProbe probe;
        probe.Begin();
        const bool opened = m_book->OnInitDialog();
        if (opened) {
            m_book->Show();
            m_book->SelectGroup(GroupName(1));
        }
        const bool shown = opened && Shows(GroupName(1), DealtTo(1));
        const double gap = probe.End();
        if (!shown || !m_boxes.Boxes().empty() ||
            m_book->Book().m_listEntries.size() != static_cast<std::size_t>(m_entries)) {
            return Fail("window_book_open", std::to_string(m_book->Book().m_listEntries.size()) +
                                                " entries, " + Shown() + Boxes());
        }
        return Report("window_book_open", probe, gap);
    }

    // Every entry of group 1 ticked and moved to group 2.
    bool Move() {
        m_book->OnColumnClick(addr_column::kNo);
        m_book->SetDialogRunner([](wxDialog& dialog) {
            auto& move = dynamic_cast<CMoveGroupDlg&>(dialog);
            move.OnInitDialog();
            move.Combo()->SetSelection(move.Combo()->FindString(wxString::FromUTF8("그룹02")));
            move.OnOK();
            return move.GetReturnCode();
        });
        m_boxes.Clear();
        const int moved = DealtTo(1);
        GapProbe probe;
        probe.Begin();
        m_book->OnCommand(addr_id::kCmdMove);
        const bool shown = Shows(GroupName(2), moved + DealtTo(2));
        const double gap = probe.End();
        const std::string done =
            "[그룹01] --> [그룹02] 로 " + std::to_string(moved) + " 건 이동완료.!";
        if (!shown || m_boxes.Boxes().size() != 1 || m_boxes.Boxes()[0].text != done) {
            return Fail("window_book_move", Shown() + Boxes());
        }
        return Report("window_book_move", probe, gap);
    }

    // Every entry of group 2 but its first ticked and deleted, with the question answered Yes.
    bool Delete() {
        const int rows = m_book->List()->GetItemCount();
        m_book->OnColumnClick(addr_column::kNo);
        m_book->OnTickRow(0, false);
        m_boxes.Clear();
        m_boxes.Answer(BoxResult::Yes);
        GapProbe probe;
        probe.Begin();
        m_book->OnCommand(addr_id::kCmdDelete);
        const bool shown = Shows(GroupName(2), 1);
        const double gap = probe.End();
        const std::string done = "[그룹02] 그룹 " + std::to_string(rows - 1) + " 건 삭제완료.!";
        if (!shown || m_boxes.Boxes().size() != 2 || m_boxes.Boxes()[1].text != done ||
            m_book->Book().m_listEntries.size() != static_cast<std::size_t>(m_entries - rows + 1)) {
            return Fail("window_book_delete", Shown() + Boxes());
        }
        return Report("window_book_delete", probe, gap);
    }

    CMainFrame& m_frame;
    test::SimProcess& m_sim;
    RecordingMessageBoxService& m_boxes;
    int m_entries;
    PostTimingHttpClient m_http;
    std::unique_ptr<CAddrBookDlg> m_book;
    bool m_missed = false;
};

}  // namespace

bool RunBookStages(CMainFrame& frame, test::SimProcess& sim, RecordingMessageBoxService& boxes,
                   int entries) {
    BookBench bench(frame, sim, boxes, entries);
    return bench.Run();
}

}  // namespace pellora::bench
