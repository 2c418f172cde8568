/*
 * Measures how fast a send run streams a generated list to a loopback receiver, compared with
 * writing the same bytes in a plain socket write loop. MeasureStream starts the toolkit and a
 * console event loop, then runs one untimed capture send that keeps the received bytes. After
 * that, MeasureStage alternates timed sends with the floor, which replays those bytes. StreamHost
 * stands in for the window that hosts a send run and records only which timers the run starts;
 * Pump drives the event loop until a condition holds or a deadline passes.
 */
#include "bench_stream.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/socket.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench_sink.h"
#include "client/sending/send_run.h"
#include "platform/wx/wx_async_socket.h"
#include "tests/support/recording_message_box_service.h"

namespace pellora::bench {

namespace {

class StreamHost : public SendRunHost {
  public:
    SendList& SendItems() override { return list; }
    int MessageType() const override { return 0; }
    int EstimatedBytes() const override { return 0; }
    int ImageCount() const override { return 0; }
    void ClearImageCount() override {}
    void SetSendProgressRange(int) override {}
    void SetSendProgress(int) override {}
    // Timers never actually run; these flags tell the pump to deliver them itself by calling
    // OnTimer.
    void StartTimer(int id, int) override {
        if (id == SendRun::kEndTimer) ended = true;
        if (id == SendRun::kStreamTimer) streamTimer = true;
    }
    void KillTimer(int) override {}
    void RefreshBalance() override {}

    SendList list;
    bool ended = false;
    bool streamTimer = false;  // the stream gave the loop back and goes on by its timer
};

// Returns false when seconds run out before done holds. done is tested first, so a condition that
// is already true returns at once even with no time.
bool Pump(wxEventLoopBase& loop, const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // The console initializer makes a console application, not a window one.
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        // Waits at most 1 ms for an event, so done and the deadline are checked often.
        loop.DispatchTimeout(1);
    }
    return true;
}

}  // namespace

StreamFigures MeasureStream(int repeats, const std::function<bool(SendList&)>& makeList) {
    StreamFigures out;
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "stream: the toolkit does not start\n");
        return out;
    }
    wxSocketBase::Initialize();
    wxConsoleEventLoop loop;
    wxEventLoopActivator activate(&loop);
    std::string bytes;  // what the receiver got in the first run, made before the measured ones

    const auto send = [&](StageClock& clock, bool keepBytes) {
        SharedState state;
        state.m_bLogin = true;
        state.m_strId = "benchuser";
        state.m_szLoginValue = "1234";
        state.m_szLoginText = "GOLD";
        StreamHost host;
        // A list that cannot be made fails the run before anything is timed.
        if (!makeList(host.list)) return false;
        const std::size_t items = host.list.size();
        LoopbackSink sink(true, keepBytes);
        RecordingMessageBoxService boxes;
        SystemClock time;
        WxAsyncSocketFactory sockets;
        SendRun run(
            host, SendRunServices{
                      state, boxes, time, sockets, {}, "127.0.0.1", sink.Port(), 0, OwnerWindow()});
        // Started right before OnSend, after the list, receiver and run are all built.
        clock.Start();
        run.OnSend();
        const bool armed = Pump(
            loop,
            [&] {
                if (host.streamTimer) {  // the stream gave the loop back: its timer goes on
                    host.streamTimer = false;
                    run.OnTimer(SendRun::kStreamTimer);
                }
                return host.ended || !run.Active();
            },
            600);
        // The end timer is delivered by hand, since the host runs no timers.
        if (host.ended) run.OnTimer(SendRun::kEndTimer);
        Pump(
            loop, [&] { return sink.Ended(); }, 30);
        sink.Join();
        // Ends at the last byte received, so the wait for the receiver to notice the close is not
        // timed.
        clock.Stop(sink.LastByteAt());
        // Overwritten on each run, so it holds the count of the last send.
        out.pauses = run.WouldBlockPauses();
        Pump(
            loop, [] { return false; }, 0.02);  // the closed socket is released
        if (!armed || !host.ended || !host.list.empty() || !boxes.Boxes().empty()) {
            std::fprintf(stderr, "stream: %zu of %zu items left, %zu boxes%s\n", host.list.size(),
                         items, boxes.Boxes().size(),
                         boxes.Boxes().empty() ? "" : (": " + boxes.Boxes()[0].text).c_str());
            return false;
        }
        if (keepBytes) bytes = sink.Bytes();
        // Later runs send with keepBytes false, so only their byte count is compared with the
        // capture run's; an empty capture fails.
        if (sink.Received() != bytes.size() || bytes.empty()) {
            std::fprintf(stderr, "stream: %zu bytes received, %zu in the first run\n",
                         sink.Received(), bytes.size());
            return false;
        }
        out.bytes = bytes.size();
        return true;
    };
    const Trial floor = [&](StageClock& clock) {
        // PlainWrite sends no check request, so this receiver answers none.
        LoopbackSink sink(false, false);
        clock.Start();
        const bool written = PlainWrite(sink.Port(), bytes);
        sink.Join();
        clock.Stop(sink.LastByteAt());
        if (!written || sink.Received() != bytes.size()) {
            std::fprintf(stderr, "stream floor: %zu of %zu bytes\n", sink.Received(), bytes.size());
            return false;
        }
        return true;
    };
    StageClock capture;
    // The capture run is not measured. When it fails, MeasureStage is never called and out keeps
    // its default figures.
    if (send(capture, true)) {
        out.figures = MeasureStage(
            repeats, [&](StageClock& clock) { return send(clock, false); }, floor);
    }
    wxSocketBase::Shutdown();
    return out;
}

}  // namespace pellora::bench
