#include "utils/chunk_list.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace BigChunks {

#if defined(__linux__)

void* take(bool huge) {
    // Twice the size, so that a chunk can start on a 2-MiB line (a huge page must), and the
    // parts before and after it go back at once.
    const std::size_t mapped = 2 * kBytes;
    void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        throw std::bad_alloc();
    auto* first = static_cast<char*>(map);
    const auto address = reinterpret_cast<std::uintptr_t>(first);
    char* chunk = first + ((kBytes - address % kBytes) % kBytes);
    if (chunk > first)
        munmap(first, static_cast<std::size_t>(chunk - first));
    if (char* after = chunk + kBytes; after < first + mapped)
        munmap(after, static_cast<std::size_t>(first + mapped - after));
    if (huge)
        madvise(chunk, kBytes, MADV_HUGEPAGE);  // a wish: without it the chunk still serves
    return chunk;
}

void give(void* chunk) noexcept {
    if (chunk)
        munmap(chunk, kBytes);
}

#else

void* take(bool) {
    return ::operator new(kBytes);
}

void give(void* chunk) noexcept {
    ::operator delete(chunk);
}

#endif

}  // namespace BigChunks
