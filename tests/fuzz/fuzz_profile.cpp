// INI files as another program may have left them: every read works, and a key written is the
// key read back.
#include <cstdlib>
#include <string>

#include "platform/profile.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(profile) {
    const std::string path = pellora::fuzz::WriteScratchFile("profile.ini", data);
    pellora::Profile profile(path);
    (void)profile.GetString("LOGIN", "ID", "", 31);
    (void)profile.GetInt("PROGRAM", "VERSION", 0);
    for (const char* section : {"LOGIN", "PROGRAM", "new section"}) {
        if (!profile.WriteString(section, "FUZZKEY", "value 1")) continue;
        if (profile.GetString(section, "FUZZKEY", "missing") != "value 1") std::abort();
    }
}
