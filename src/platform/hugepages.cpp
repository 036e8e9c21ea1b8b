#include "platform/hugepages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void adviseHugePages(void* data, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t Huge = std::uintptr_t(2) << 20;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + Huge - 1) & ~(Huge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(Huge - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

void reserveInHugePages(QByteArray& buffer, qsizetype bytes)
{
    if (bytes <= buffer.capacity())
        return;
    QByteArray larger;
    larger.reserve(bytes);
    adviseHugePages(larger.data(), std::size_t(bytes));
    larger.resize(buffer.size());
    std::copy(buffer.cbegin(), buffer.cend(), larger.begin());
    buffer.swap(larger);
}

void useHugePageHeap(std::size_t bytes)
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(__SANITIZE_ADDRESS__)
    // Blocks of any size from the heap, never given back to the system, and one heap for
    // every thread (a thread's own arena would be fresh memory again).
    const int most = 1 << 30;
    mallopt(M_MMAP_THRESHOLD, most);
    mallopt(M_TRIM_THRESHOLD, most);
    mallopt(M_ARENA_MAX, 1);
    // One block as large as the heap should get grows it at once; advised and freed, it is
    // the room that the next blocks are cut from.
    if (void* block = std::malloc(bytes)) {
        adviseHugePages(block, bytes);
        std::free(block);
    }
#else
    (void)bytes;
#endif
}
