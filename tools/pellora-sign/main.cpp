// pellora-sign: makes the release key pair and signs client downloads for the updater.
//   pellora-sign --keygen PREFIX                  writes PREFIX.key (secret) and PREFIX.pub
//   pellora-sign --key PREFIX.key --version V FILE  writes FILE.sig
#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "key_files.h"
#include "release_signer.h"

namespace {

// Usage goes to stderr and answers 2, apart from the 1 that marks a failed key generation, key
// read or signing.
int Usage() {
    std::fputs(
        "usage: pellora-sign --keygen PREFIX\n"
        "       pellora-sign --key PREFIX.key --version VERSION FILE\n"
        "  --keygen writes PREFIX.key (secret key, mode 0600) and PREFIX.pub (public key, 64 hex\n"
        "  digits, the value of PELLORA_UPDATE_PUBKEY).\n"
        "  --key signs VERSION, a line feed and the bytes of FILE, and writes the 64-byte\n"
        "  signature to FILE.sig.\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Every libsodium call below needs sodium_init to have succeeded first.
    if (sodium_init() < 0) {
        std::fputs("pellora-sign: the crypto library cannot start\n", stderr);
        return 1;
    }
    std::string error;
    // --keygen is only taken as the sole option with exactly one argument; any other command line
    // goes to the signing options.
    if (argc == 3 && std::strcmp(argv[1], "--keygen") == 0) {
        if (!pellora::sign::WriteKeyPair(argv[2], error)) {
            std::fprintf(stderr, "pellora-sign: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    std::string keyPath, version, file;
    // haveVersion is kept apart from the text so that an empty --version still counts as given.
    bool haveVersion = false;
    // Options may come in any order; --key and --version take the next argument, and the first
    // argument not starting with "-" is the file; a second file, an unknown option or an option
    // lacking its value prints the usage.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc) {
            keyPath = argv[++i];
        } else if (std::strcmp(argv[i], "--version") == 0 && i + 1 < argc) {
            version = argv[++i];
            haveVersion = true;
        } else if (argv[i][0] != '-' && file.empty()) {
            file = argv[i];
        } else {
            return Usage();
        }
    }
    if (keyPath.empty() || !haveVersion || file.empty()) return Usage();
    auto key = pellora::sign::ReadSecretKey(keyPath, error);
    if (!key) {
        std::fprintf(stderr, "pellora-sign: %s\n", error.c_str());
        return 1;
    }
    // The signature always goes next to the file, as FILE.sig.
    const bool ok = pellora::sign::SignFile(*key, version, file, file + ".sig", error);
    // The secret key is wiped whether signing worked or not.
    sodium_memzero(key->data(), key->size());
    if (!ok) {
        std::fprintf(stderr, "pellora-sign: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
