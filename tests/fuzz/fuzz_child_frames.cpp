// What a workbook reader child writes back, as a crashed or compromised child may write it:
// the frames are rebuilt into a model only within their bounds, fed in pieces of any size.
#include <cstdlib>

#include "platform/workbook/child_frames.h"
#include "platform/workbook/workbook_model.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(child_frames) {
    pellora::workbook::WorkbookModel model;
    model.maxCells = 10'000;
    pellora::workbook::FrameReader reader(model);
    const std::size_t piece = data.empty() ? 1 : 1 + static_cast<unsigned char>(data[0]) % 97;
    for (std::size_t at = 0; at < data.size(); at += piece) {
        if (!reader.Feed(data.substr(at, piece))) break;
    }
    long cells = 0;
    for (const auto& sheet : model.sheets) cells += static_cast<long>(sheet.cells.size());
    if (cells > model.maxCells) std::abort();
}
