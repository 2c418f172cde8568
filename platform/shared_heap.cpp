/*
 * Caps glibc malloc at one arena, so every thread shares one heap.
 */
#include "platform/shared_heap.h"

#include <malloc.h>

namespace pellora {

void ShareOneHeap() { ::mallopt(M_ARENA_MAX, 1); }

}  // namespace pellora
