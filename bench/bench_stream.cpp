#include "bench_stream.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/socket.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "bench_data.h"
#include "bench_measure.h"
#include "bench_sink.h"
#include "client/send/send_record_encoder.h"
#include "client/send/send_run.h"
#include "platform/cp949.h"
#include "platform/recording_message_box_service.h"
#include "platform/wx/wx_async_socket.h"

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

void Pump(wxEventLoopBase& loop, const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        wxTheApp->ProcessPendingEvents();
        loop.DispatchTimeout(1);
    }
}

}  // namespace

StreamFigures MeasureStream(int rows) {
    StreamFigures figures;
    wxInitializer initializer;
    if (!initializer.IsOk()) return figures;
    wxSocketBase::Initialize();
    wxConsoleEventLoop loop;
    wxEventLoopActivator activate(&loop);

    SharedState state;
    state.m_bLogin = true;
    state.m_strId = "benchuser";
    state.m_szLoginValue = "1234";
    state.m_szLoginText = "GOLD";
    StreamHost host;
    const std::string immediate = cp949::FromUtf8("즉시전송");
    const std::string body = cp949::FromUtf8("안녕하세요 벤치마크 문자입니다 ");
    for (int i = 0; i < rows; ++i) {
        auto item = std::make_unique<CSendRowItem>();
        item->m_strPhone = Phone(i);
        item->m_strCallbackNo = "0212345678";
        item->m_strMessage = body + std::to_string(i);
        item->m_strSendTime = immediate;
        host.list.push_back(std::move(item));
    }
    // The bytes the receiver must get.
    SharedState replied = state;
    replied.m_szReplyField1 = LoopbackSink::kText1;
    replied.m_szReplyField2 = LoopbackSink::kText2;
    replied.m_szReplyField3 = LoopbackSink::kText3;
    std::string all;
    for (const auto& item : host.list) AppendSendRecord(all, *item, 0, replied, "");

    {
        LoopbackSink sink(true, all.size());
        RecordingMessageBoxService boxes;
        SystemClock clock;
        WxAsyncSocketFactory sockets;
        SendRun run(host,
                    SendRunServices{
                        state, boxes, clock, sockets, {}, "127.0.0.1", sink.Port(), 0, nullptr});
        StageMeter meter;
        const auto start = std::chrono::steady_clock::now();
        run.OnSend();
        Pump(
            loop,
            [&] {
                if (host.streamTimer) {
                    host.streamTimer = false;
                    run.OnTimer(SendRun::kStreamTimer);
                }
                return sink.Done() || (!run.Active() && !host.ended);
            },
            120);
        Pump(
            loop, [&] { return sink.Done(); }, 5);
        figures.seconds = std::chrono::duration<double>(sink.DoneAt() - start).count();
        figures.peakMb = StageMeter::PeakMegabytes();
        figures.pauses = run.WouldBlockPauses();
        figures.ok = sink.Done() && host.list.empty() && boxes.Boxes().empty();
        run.CloseSendSocket(true);
        Pump(
            loop, [] { return false; }, 0.05);
        sink.Join();
    }
    {
        LoopbackSink sink(false, all.size());
        const auto start = std::chrono::steady_clock::now();
        BlockingWrite(sink.Port(), all.data(), all.size());
        sink.Join();
        figures.floorSeconds = std::chrono::duration<double>(sink.DoneAt() - start).count();
    }
    wxSocketBase::Shutdown();
    return figures;
}

}  // namespace pellora::bench
