#pragma once
// The record stream of a send run to a loopback receiver, and its floor.

#include <functional>
#include <optional>

#include "bench_stage.h"
#include "client/sending/send_list.h"

namespace pellora::bench {

/// What the stream stage measured.
struct StreamFigures {
    std::optional<StageFigures> figures;  ///< empty when a run failed
    int pauses = 0;                       ///< would-block pauses of the last run
    std::size_t bytes = 0;                ///< record bytes of one run
};

/// Sends the list that makeList builds (untimed, before every run) through the send run over
/// the toolkit's sockets (an event loop without a display) to a loopback receiver, from
/// 전송하기 to the last record byte received; the floor writes the bytes that receiver got in a
/// first, unmeasured run through a plain non-blocking socket to the same kind of receiver.
/// Alternate repeats.
StreamFigures MeasureStream(int repeats, const std::function<bool(SendList&)>& makeList);

}  // namespace pellora::bench
