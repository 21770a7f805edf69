#include "utils/memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MemoryRelease {

void releaseFreed() {
#if defined(__GLIBC__)
    // glibc gives back on its own only the free memory at the top of its heaps; the pages of
    // free blocks further down go back when asked.
    malloc_trim(0);
#endif
}

}  // namespace MemoryRelease
