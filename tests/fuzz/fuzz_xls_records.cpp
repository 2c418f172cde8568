// An .xls file as it may arrive by mail, as the reader child reads it: the compound file, the
// record walk, the shared strings and every cell record, formulas and their results included.
// Whatever the bytes, the read ends within its cell bound and hands over only cells inside a
// sheet.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/workbook/xls_loader.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

class BoundedSink final : public pellora::workbook::XlsSink {
  public:
    bool Formats(const std::vector<bool>& dates, const std::vector<bool>& booleans, bool) override {
        if (formats++ != 0 || sheets != 0 || dates.size() != booleans.size()) std::abort();
        return true;
    }
    bool Sheet(std::string_view) override { return ++sheets, true; }
    bool Cell(const pellora::workbook::RawCell& cell, std::string_view) override {
        if (sheets == 0 || cell.row < 0 || cell.row > 65'535 || cell.col < 0 || cell.col > 255) {
            std::abort();
        }
        return ++cells, true;
    }
    int formats = 0;
    int sheets = 0;
    long cells = 0;
};

}  // namespace

PELLORA_FUZZ_TARGET(xls_records) {
    constexpr long kLimit = 10'000;
    BoundedSink sink;
    std::string why;
    const auto error = pellora::workbook::ReadXlsBytes(data, kLimit, sink, &why);
    if (sink.cells > kLimit) std::abort();
    if (error != pellora::workbook::OpenError::None && why.empty()) std::abort();
}
