// pellora-bench-xls-read PATH CELLS: the benchmark's floor of the xls import in a fresh process,
// libfreexl's bare read of the file and nothing else; exit status 0 when it read CELLS cells.
#include <cstdlib>
#include <string>

#include "bench/bench_freexl_read.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    return pellora::bench::FreexlReadAll(argv[1]) == std::atol(argv[2]) ? 0 : 1;
}
