// Started by the process tests: writes "real", the number of open descriptors above 2, and its
// arguments (one a line) to the file named by its first argument.
#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    int extra = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(d)) {
            const int fd = std::atoi(e->d_name);
            if (e->d_name[0] != '.' && fd > 2 && fd != dirfd(d)) ++extra;
        }
        closedir(d);
    }
    const std::string temp = std::string(argv[1]) + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (f == nullptr) return 3;
    std::fprintf(f, "real\nfds=%d\n", extra);
    for (int i = 2; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    return std::rename(temp.c_str(), argv[1]) == 0 ? 0 : 4;
}
