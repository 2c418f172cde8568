// Recipient text files: decoding (UTF-8 or CP949) and the split into lines.
#include <string>
#include <vector>

#include "client/send/text_line_reader.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(text_reader) {
    const std::string path = pellora::fuzz::WriteScratchFile("recipients.txt", data);
    std::vector<pellora::CTextLineItem> lines;
    (void)pellora::CTextLineReader::ReadLines(path, lines);
}
