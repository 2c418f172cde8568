// Recipient text files: read a block at a time, every file gives exactly the lines it gives when
// decoded whole (UTF-8 or CP949) and split, wherever the blocks end.
#include <cstdlib>
#include <string>
#include <vector>

#include "client/recipients/text_line_reader.h"
#include "client/recipients/text_lines.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(text_reader) {
    const std::string path = pellora::fuzz::WriteScratchFile("recipients.txt", data);
    std::vector<pellora::CTextLineItem> whole;
    pellora::CTextLineReader::SplitLines(pellora::CTextLineReader::DecodeFileText(data), whole);

    pellora::TextLines streamed;
    pellora::TextReadOptions options;
    options.blockBytes = data.empty() ? 1 : 1 + static_cast<unsigned char>(data.back()) % 61;
    if (pellora::CTextLineReader::ReadLines(path, streamed, options) !=
        pellora::TextReadResult::Ok) {
        std::abort();
    }
    if (streamed.LineCount() != whole.size()) std::abort();
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (streamed.Line(i) != whole[i].m_szText) std::abort();
    }
}
