/*
 * Hands out the Ed25519 key text fixed by a build-time macro.
 */
#include "updater/public_key.h"

#ifndef PELLORA_UPDATE_PUBKEY
#define PELLORA_UPDATE_PUBKEY ""
#endif

namespace pellora::updater {

const char* BuiltInPublicKey() { return PELLORA_UPDATE_PUBKEY; }

}  // namespace pellora::updater
