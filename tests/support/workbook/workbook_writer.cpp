/*
 * Writes fixture workbooks for the tests. WriteGridXlsx builds an xlsx through libxlsxwriter and
 * turns each failing call into an exception through CheckXlsx. RunPython starts the configured
 * python3 with an inline script and its arguments, then waits for its exit status.
 */
#include "tests/support/workbook/workbook_writer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace pellora::test {

void CheckXlsx(lxw_error rc) {
    if (rc != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(rc));
}

void WriteGridXlsx(const std::string& path, int rows, int cols) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (wb == nullptr) throw std::runtime_error("workbook_new");
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c == 1) {
                // Column index 1 holds 1000000000 plus the row index, so row 4 gets 1000000004;
                // every other cell gets a text such as "r4c0".
                CheckXlsx(worksheet_write_number(ws, r, c, 1000000000.0 + r, nullptr));
            } else {
                const std::string text = "r" + std::to_string(r) + "c" + std::to_string(c);
                CheckXlsx(worksheet_write_string(ws, r, c, text.c_str(), nullptr));
            }
        }
    }
    // Closing is the step that writes the file, so its result is checked like the cell writes.
    CheckXlsx(workbook_close(wb));
}

int RunPython(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {PELLORA_SYSTEM_PYTHON, "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // execv takes mutable char pointers; these point into argv, which must stay alive until the
    // child has started.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    // In the child, a failed execv ends with status 127 through _exit, so the parent gets 127
    // rather than -1 when python3 cannot be started.
    if (pid == 0) {
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0) return -1;
    // A child ended by a signal gives -1, the same as a failed fork or wait.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pellora::test
