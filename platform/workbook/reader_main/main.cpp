// The .xls reader child as the client carries it: a small program of the reader child's own code
// (the compound file, the record walk and the framing) that links the C library and nothing of
// the window toolkit, so that it starts in a few milliseconds. The client keeps its bytes and
// starts it from a sealed in-memory file; it reads one request under its limits and ends.
#include <optional>

#include "platform/workbook/reader_child.h"

int main(int argc, char** argv) {
    if (const std::optional<int> code = pellora::workbook::RunReaderChild(argc, argv)) {
        return *code;
    }
    return 2;
}
