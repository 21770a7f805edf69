#include "utils/memory_release.h"

#if defined(ZENTO_TCMALLOC)
#include <gperftools/malloc_extension_c.h>
#endif

namespace MemoryRelease {

void releaseFreed() {
#if defined(ZENTO_TCMALLOC)
    MallocExtension_ReleaseFreeMemory();
#endif
    // Under the sanitizers their own allocator serves, and keeps what it keeps.
}

}  // namespace MemoryRelease
