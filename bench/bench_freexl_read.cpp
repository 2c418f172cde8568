/*
 * Runs libfreexl's bare read of an .xls, either in this process or in a separate program spawned
 * the way the import spawns its reader child. FreexlReadAll walks every cell of the first sheet
 * and counts the non-empty ones. FreshFreexlRead starts kFreshReadProgram from this executable's
 * folder, passing the path and the expected count, and judges the read only by the child's exit
 * status.
 */
#include "bench_freexl_read.h"

#include <freexl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/workbook/child_reader.h"

extern char** environ;

namespace pellora::bench {

namespace {

// The folder of the running program, with its slash; empty when unknown.
std::string OwnFolder() {
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
    // readlink adds no terminator, and a result filling the whole buffer may be cut short, so it
    // counts as unknown.
    if (n <= 0 || static_cast<std::size_t>(n) >= self.size()) return {};
    self.resize(static_cast<std::size_t>(n));
    return self.substr(0, self.rfind('/') + 1);
}

}  // namespace

long FreexlReadAll(const std::string& path) {
    const void* handle = nullptr;
    if (freexl_open(path.c_str(), &handle) != FREEXL_OK) return -1;
    long cells = -1;
    unsigned int rows = 0;
    unsigned short columns = 0;
    // If selecting sheet 0 or reading its dimensions fails, cells stays -1, yet the handle is
    // still closed below.
    if (freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
        freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK) {
        cells = 0;
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK &&
                    value.type != FREEXL_CELL_NULL) {
                    ++cells;
                }
            }
        }
    }
    freexl_close(handle);
    return cells;
}

bool FreshFreexlRead(const std::string& path, long expectedCells) {
    const std::string program = OwnFolder() + kFreshReadProgram;
    std::string cells = std::to_string(expectedCells);
    std::string pathArg = path;
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), pathArg.data(), cells.data(),
                               nullptr};
    std::vector<char*> envp;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) envp.push_back(*e);
    std::string tunables = std::string("GLIBC_TUNABLES=") + workbook::kChildTunables;
    // The allocator tunables are added only when the environment has none, so a GLIBC_TUNABLES
    // already set takes precedence.
    if (std::getenv("GLIBC_TUNABLES") == nullptr) envp.push_back(tunables.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return false;
    }
    int status = 0;
    // A wait interrupted by a signal is retried.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace pellora::bench
