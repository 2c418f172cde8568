// Stand-in for the client (or the updater) in the start-up tests. Appends one line to
// "client-starts.txt" in its own folder: its arguments, its current folder, the marker at the
// end of its own file (the text after the last "PELLORA-STUB-MARKER=", which tests append to
// tell builds apart), the toolkit backend it was given (GDK_BACKEND, "(unset)" without) and,
// when PELLORA_STUB_XLS names a file, the first sheet name of its .xls import. Like the client,
// it is its own .xls reader child; its reader names the one sheet after the marker of the
// executable that runs it.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/workbook/child_frames.h"
#include "platform/workbook/child_reader.h"
#include "platform/workbook/reader_child.h"
#include "platform/workbook/workbook_model.h"

namespace {

// The marker at the end of the file at path (in its last 4 KiB, where tests append it).
std::string MarkerOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in.tellg();
    const std::streamoff tail = std::min<std::streamoff>(size, 4096);
    in.seekg(size - tail);
    std::string bytes(static_cast<std::size_t>(tail), '\0');
    in.read(bytes.data(), tail);
    const std::string tag = std::string("PELLORA-STUB-") + "MARKER=";
    std::string marker;
    const std::size_t at = bytes.rfind(tag);
    if (at != std::string::npos) {
        marker = bytes.substr(at + tag.size());
        marker = marker.substr(0, marker.find('\n'));
    }
    return marker;
}

// The reader: one sheet named after the marker of the running executable's own file.
int ReadAsThisBuild(const std::string&, int out) {
    std::string stream;
    pellora::workbook::FrameWriter writer(
        [](void* context, std::string_view bytes) {
            static_cast<std::string*>(context)->append(bytes);
            return true;
        },
        &stream);
    const bool written = writer.Header() && writer.Sheet("reader-" + MarkerOf("/proc/self/exe")) &&
                         writer.End(pellora::workbook::OpenError::None);
    return written &&
                   ::write(out, stream.data(), stream.size()) == static_cast<ssize_t>(stream.size())
               ? 0
               : 1;
}

// The first sheet's name of the import of path through the running executable as its own
// reader child (what a client does where the system runs no program from memory; the reader
// it carries is its own bytes), or why it did not open.
std::string ImportedSheet(const std::string& path) {
    pellora::workbook::WorkbookModel model;
    const pellora::workbook::OpenError error =
        pellora::workbook::ReadInChild("/proc/self/exe", "xls", path, model);
    if (error != pellora::workbook::OpenError::None || model.sheets.empty()) {
        return "(not opened: " + std::to_string(static_cast<int>(error)) + ")";
    }
    return model.sheets[0].name;
}

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, pellora::workbook::ReaderChildTask> tasks = {
        {"xls", ReadAsThisBuild}};
    if (const std::optional<int> code = pellora::workbook::RunReaderChild(argc, argv, tasks)) {
        return *code;
    }
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return 1;
    self.resize(static_cast<std::size_t>(n));
    const std::string folder = self.substr(0, self.rfind('/'));

    const std::string marker = MarkerOf(self);

    std::string args;
    for (int i = 1; i < argc; ++i) args += (i > 1 ? " " : "") + std::string(argv[i]);
    char cwd[4096] = "";
    if (::getcwd(cwd, sizeof cwd) == nullptr) cwd[0] = '\0';

    const char* backend = std::getenv("GDK_BACKEND");
    std::ofstream out(folder + "/client-starts.txt", std::ios::app);
    out << "args=" << args << "\tcwd=" << cwd << "\tmarker=" << marker
        << "\tgdk_backend=" << (backend != nullptr ? backend : "(unset)");
    const char* xls = std::getenv("PELLORA_STUB_XLS");
    if (xls != nullptr) out << "\txls=" << ImportedSheet(xls);
    out << "\n";
    return 0;
}
