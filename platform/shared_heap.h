#pragma once
// The allocator setting the client runs with: one heap for all its threads.

namespace pellora {

/// Makes every thread allocate from the one heap of the process (called at the start of main,
/// before any thread): the pages an import on a worker faults in stay in that heap for the next
/// import and for the window thread, where a worker's own heap would give them back when freed
/// and the next import would fault its memory in anew.
void ShareOneHeap();

}  // namespace pellora
