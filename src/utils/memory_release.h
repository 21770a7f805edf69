#pragma once

// Hands the memory the allocator holds freed back to the system. A screen that held a large
// shop's rows (a report of every sale) frees tens of megabytes when it closes; the allocator
// keeps them for the next load unless told. Call it after such memory is freed, not in a loop:
// it walks the allocator's free lists (a few milliseconds).
namespace MemoryRelease {

void releaseFreed();

}  // namespace MemoryRelease
