#pragma once
// The one-time start of the network and crypto libraries the platform layer is built on, for a
// program that checks them before it shows its first window.

namespace pellora {

/// Starts the HTTP library once for the whole process (thread-safe); false when it cannot start.
bool StartNetworkLibrary();

/// Starts the crypto library once for the whole process (thread-safe); false when it cannot
/// start.
bool StartCryptoLibrary();

}  // namespace pellora
