#include "base/memory_pages.h"

#include <cstdint>

#if __has_include(<sys/mman.h>) && __has_include(<unistd.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pentrace {

void givePagesBack(void* at, size_t size) {
#if defined(MADV_DONTNEED) && defined(_SC_PAGESIZE)
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  if (page == 0 || page > UINTPTR_MAX / 2) return;
  const uintptr_t from = (reinterpret_cast<uintptr_t>(at) + page - 1) / page * page;
  const uintptr_t to = (reinterpret_cast<uintptr_t>(at) + size) / page * page;
  // A hint: where the host refuses, the pages stay as they are.
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
  (void)at;
  (void)size;
#endif
}

}  // namespace pentrace
