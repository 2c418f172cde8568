#pragma once
// The public key the updater trusts for client downloads, fixed when it is built.

namespace pellora::updater {

/// The trusted Ed25519 public key as hex digits; empty when the build set none.
const char* BuiltInPublicKey();

}  // namespace pellora::updater
