#include "utils/memory_release.h"

#if defined(ZENTO_TCMALLOC)
#include <gperftools/malloc_extension_c.h>
#endif

namespace MemoryRelease {

void releaseFreed() {
#if defined(ZENTO_TCMALLOC)
    // What this thread's cache holds goes back to the shared lists first, so whole pages of it
    // can be returned too (the worker's rows are freed on the screens' thread, into its cache).
    MallocExtension_MarkThreadIdle();
    MallocExtension_ReleaseFreeMemory();
#endif
    // Under the sanitizers their own allocator serves, and keeps what it keeps.
}

}  // namespace MemoryRelease
