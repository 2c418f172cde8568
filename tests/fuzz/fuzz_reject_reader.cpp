// Reject-list files: their words, each cut to a number's width.
#include <cstdlib>
#include <string>
#include <vector>

#include "client/rejects/reject_number_reader.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(reject_reader) {
    // The reader takes a path, so each input replaces the same scratch file.
    const std::string path = pellora::fuzz::WriteScratchFile("reject.txt", data);
    std::vector<std::string> numbers;
    (void)pellora::RejectNumberReader::ReadWords(path, numbers);
    for (const std::string& number : numbers) {
        // Each number read must be non-empty and no longer than kRejectNumberMax; any other length
        // aborts.
        if (number.empty() || number.size() > pellora::kRejectNumberMax) std::abort();
    }
}
