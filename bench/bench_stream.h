#pragma once
// The record stream of a send run to a loopback receiver, and its floor.

namespace pellora::bench {

/// What the stream stage measured.
struct StreamFigures {
    bool ok = false;
    double seconds = 0;  ///< 전송하기 to the last record byte received
    double peakMb = 0;
    double floorSeconds = 0;  ///< the same record bytes through a plain blocking writer
    int pauses = 0;           ///< would-block pauses of the run
};

/// Streams rows SMS records through the send run over the toolkit's sockets (event loop without
/// a display) and the same bytes through a blocking socket.
StreamFigures MeasureStream(int rows);

}  // namespace pellora::bench
