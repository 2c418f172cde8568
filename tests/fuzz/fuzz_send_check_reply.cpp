// The send connection's check reply.
#include "client/sending/send_check.h"
#include "tests/fuzz/fuzz_target.h"

PELLORA_FUZZ_TARGET(send_check_reply) {
    // Any bytes are accepted here; each accessor is then called with its result discarded.
    const pellora::SendCheckReply reply = pellora::SendCheckReply::From(data);
    (void)reply.Type();
    (void)reply.Result();
    (void)reply.Text1();
    (void)reply.Text2();
    (void)reply.Text3();
}
