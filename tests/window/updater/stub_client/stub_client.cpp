// Stand-in for the client (or the updater) in the start-up tests. Appends one line to
// "client-starts.txt" in its own folder: its arguments, its current folder, the marker at the
// end of its own file (the text after the last "PELLORA-STUB-MARKER=", which tests append to
// tell builds apart) and the toolkit backend it was given (GDK_BACKEND, "(unset)" without).
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return 1;
    self.resize(static_cast<std::size_t>(n));
    const std::string folder = self.substr(0, self.rfind('/'));

    std::ifstream in(self, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string tag = std::string("PELLORA-STUB-") + "MARKER=";
    std::string marker;
    const std::size_t at = bytes.rfind(tag);
    if (at != std::string::npos) {
        marker = bytes.substr(at + tag.size());
        marker = marker.substr(0, marker.find('\n'));
    }

    std::string args;
    for (int i = 1; i < argc; ++i) args += (i > 1 ? " " : "") + std::string(argv[i]);
    char cwd[4096] = "";
    if (::getcwd(cwd, sizeof cwd) == nullptr) cwd[0] = '\0';

    const char* backend = std::getenv("GDK_BACKEND");
    std::ofstream out(folder + "/client-starts.txt", std::ios::app);
    out << "args=" << args << "\tcwd=" << cwd << "\tmarker=" << marker
        << "\tgdk_backend=" << (backend != nullptr ? backend : "(unset)") << "\n";
    return 0;
}
