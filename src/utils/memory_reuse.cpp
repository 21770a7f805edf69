#include "utils/memory_reuse.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepFreedMemoryForReuse() {
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(__GLIBC__)
        // Large blocks come from the heap rather than from fresh mappings that are unmapped on
        // free, and the heap is trimmed only once a quarter of a gigabyte lies unused at its top.
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
    });
}
