// pellora-xls-reader: the reader child of the client's xls imports. It links only the xls
// library and the framing, so that it starts in a few milliseconds, parses one file under the
// limits it is given and writes the cells to its standard output.

#include <cstdio>
#include <optional>

#include "platform/workbook/reader_child.h"

int main(int argc, char** argv) {
    if (const std::optional<int> code = pellora::workbook::RunReaderChild(argc, argv)) {
        return *code;
    }
    std::fputs("pellora-xls-reader: started by the client only\n", stderr);
    return 2;
}
