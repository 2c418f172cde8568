/*
 * Builds the inputs and fakes that the import tests run on: a temporary folder, xlsx workbooks
 * written through libxlsxwriter, a runner for system Python scripts and a fake view. The workbook
 * writers turn text cells into booleans, numbers or strings, and throw on any library error.
 * FakeView wires a grid, a form and a box recorder into one target and fills them as the view
 * starts, so tests can check resets, progress and cell texts.
 */
#include "import_fixtures.h"

#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/cp949.h"

namespace pellora::test {
namespace {

// Turns any libxlsxwriter error into an exception carrying the library's message.
void Check(lxw_error rc) {
    if (rc != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(rc));
}

// At most 15 digits, so the value converts to a double exactly.
bool AllDigits(const std::string& text) {
    if (text.empty() || text.size() > 15) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

ImportDir::ImportDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pellora-imp-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

ImportDir::~ImportDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ImportDir::File(std::string_view name) const {
    return (std::filesystem::path(path_) / std::string(name)).string();
}

std::string ImportDir::Write(std::string_view name, std::string_view bytes) const {
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One sheet is added per name, and names past the end of sheets give empty sheets. Empty texts
// leave the cell blank, "TRUE" and "FALSE" become booleans, and digit-only texts such as "12345"
// become the number 12345.
void WriteXlsx(const std::string& path, const std::vector<std::string>& sheetNames,
               const std::vector<std::vector<std::vector<std::string>>>& sheets) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (wb == nullptr) throw std::runtime_error("workbook_new");
    for (std::size_t s = 0; s < sheetNames.size(); ++s) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheetNames[s].c_str());
        if (s >= sheets.size()) continue;
        for (std::size_t r = 0; r < sheets[s].size(); ++r) {
            for (std::size_t c = 0; c < sheets[s][r].size(); ++c) {
                const std::string& text = sheets[s][r][c];
                const auto row = static_cast<lxw_row_t>(r);
                const auto col = static_cast<lxw_col_t>(c);
                if (text.empty()) continue;
                if (text == "TRUE" || text == "FALSE") {
                    Check(worksheet_write_boolean(ws, row, col, text == "TRUE", nullptr));
                } else if (AllDigits(text)) {
                    Check(worksheet_write_number(ws, row, col, std::stod(text), nullptr));
                } else {
                    Check(worksheet_write_string(ws, row, col, text.c_str(), nullptr));
                }
            }
        }
    }
    Check(workbook_close(wb));
}

// Makes a rows x cols sheet: column 1 holds 1000000000 + row as a number, and every other cell
// holds text such as "r2c0" for row 2, column 0.
void WriteGridXlsx(const std::string& path, int rows, int cols) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (wb == nullptr) throw std::runtime_error("workbook_new");
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (c == 1) {
                Check(worksheet_write_number(ws, r, c, 1000000000.0 + r, nullptr));
            } else {
                const std::string text = "r" + std::to_string(r) + "c" + std::to_string(c);
                Check(worksheet_write_string(ws, r, c, text.c_str(), nullptr));
            }
        }
    }
    Check(workbook_close(wb));
}

// Runs the system Python with -c script followed by args and waits for it. Returns its exit code,
// or -1 when fork or waitpid fails or the child ended other than by exiting.
int RunPython(const std::string& script, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {PELLORA_SYSTEM_PYTHON, "-c", script};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // cargv points into argv's strings, which stay alive until execv has run.
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    // In the child, a failed execv leaves at once through _exit with 127, skipping the test
    // process's exit handlers.
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// resetGrid rebuilds a one-column, two-row grid with the CP949 header cell and the row " 1",
// counting each call. The combos get their first entries.
FakeView::FakeView() : target(grid, form, boxes) {
    target.resetGrid = [this] {
        ++resets;
        grid.Clear();
        grid.SetColumnCount(1);
        grid.SetRowCount(2);
        grid.SetText(0, 0, Cp(" 번호 "));
        grid.SetBackground(0, 0, kHeaderBackground);
        grid.SetText(1, 0, " 1");
    };
    target.showGrid = [this] { ++shows; };
    target.progressRange = [this](int range) { progressRange = range; };
    target.progressValue = [this](int value) { progressValue = value; };
    form.m_comboSheet.Refill({Cp("시트선택")});
    form.m_comboReceiverCol.Refill({Cp("수신번호열 선택")});
    form.m_comboDelimiter.Refill({Cp("구분자없음"), ",", ":", ";", "|", "Tab"});
    target.ResetGrid();
    // resets is set back to zero after the constructor's ResetGrid, so a test's count starts at
    // zero.
    resets = 0;
}

std::vector<std::string> FakeView::BoxTexts() const {
    std::vector<std::string> texts;
    for (const BoxRequest& box : boxes.Boxes()) texts.push_back(box.text);
    return texts;
}

std::string FakeView::Cell(int row, int column) const {
    return cp949::ToUtf8(grid.Text(row, column));
}

// Mark and Marked let a test see whether the grid was rebuilt since. Mark sets a 3-row grid with
// "marker" at row 2, column 1, and Marked is true only while both remain.
void FakeView::Mark() {
    grid.SetColumnCount(2);
    grid.SetRowCount(3);
    grid.SetText(2, 1, "marker");
}

bool FakeView::Marked() const { return grid.RowCount() == 3 && grid.Text(2, 1) == "marker"; }

// Converts UTF-8 test text to the CP949 bytes that the grid and combos hold.
std::string Cp(std::string_view utf8) { return cp949::FromUtf8(utf8); }

}  // namespace pellora::test
