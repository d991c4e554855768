#include "allocator.h"

#include <malloc.h>

#include <chrono>
#include <thread>

namespace glimmerly {

void tuneAllocator()
{
    // glibc serves a block above its mmap threshold with a mapping of its own, returned to the
    // system when freed; but each such free raises the threshold to that block's size (up to
    // 32 MiB), after which decoded pictures come from the heap, whose freed blocks it keeps:
    // the process grew several times over a long game while the memory in use stayed flat. A
    // threshold set by hand stays where it is.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Without a bound every thread that decodes pictures gets an arena of its own (up to 8 a
    // core), each keeping freed blocks apart from the others.
    mallopt(M_ARENA_MAX, 2);
    // Small blocks freed in the middle of the heap (a screen's nodes, the event log's lines) keep
    // their pages until trimmed: a quiet thread hands them back every few seconds.
    std::thread([] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(5));
            malloc_trim(0);
        }
    }).detach();
}

} // namespace glimmerly
