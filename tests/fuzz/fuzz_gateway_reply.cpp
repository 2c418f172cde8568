// The update gateway's reply.
#include "tests/fuzz/fuzz_target.h"
#include "updater/gateway_reply.h"

PELLORA_FUZZ_TARGET(gateway_reply) {
    // Results are discarded; only a crash or sanitizer report counts as a failure here.
    const pellora::updater::GatewayReply reply = pellora::updater::SplitGatewayReply(data);
    (void)reply.Refused();
    (void)reply.VersionHasControlByte();
    (void)reply.SizeValue();
}
