// The update signature file: any bytes as the signature of a small download.
#include <cstdlib>
#include <string>

#include "tests/fuzz/fuzz_target.h"
#include "updater/update_verifier.h"

PELLORA_FUZZ_TARGET(signature) {
    // A key that is valid in form; nothing a fuzzer makes is signed by it.
    static const pellora::updater::UpdateVerifier verifier(
        "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    const std::string signature(data);
    if (verifier.VerifyBytes("1.0.6", "client", signature) == pellora::updater::VerifyResult::Ok)
        std::abort();
}
