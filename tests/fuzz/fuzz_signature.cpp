// The update signature file: any bytes as the signature of a small download.
#include <fcntl.h>

#include <cstdlib>
#include <string>

#include "tests/fuzz/fuzz_files.h"
#include "tests/fuzz/fuzz_target.h"
#include "updater/update_verifier.h"

PELLORA_FUZZ_TARGET(signature) {
    // A key that is valid in form; nothing a fuzzer makes is signed by it.
    static const pellora::updater::UpdateVerifier verifier(
        "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    static const int file =
        ::open(pellora::fuzz::WriteScratchFile("pellora.tmp", "client").c_str(), O_RDONLY);
    const std::string signature(data);
    (void)pellora::updater::UpdateVerifier::SignatureShapeOk(signature);
    if (verifier.Verify("1.0.6", file, signature) == pellora::updater::VerifyResult::Ok)
        std::abort();
}
