/*
 * Advises the kernel to back the whole large pages inside a block with huge pages.
 */
#include "platform/LargePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#ifdef MADV_HUGEPAGE
void PreferLargePages(void* block, std::size_t size) {
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  // Rounds inward, so memory outside the block is never advised: 6 MiB starting at 3 MiB gives 4
  // to 8 MiB.
  const auto begin = (at + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = (at + size) & ~(kLargePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
#else
void PreferLargePages(void*, std::size_t) {}
#endif
