#include "FreedPages.h"

#include <malloc.h>

namespace core {

namespace {

// Room for a few full-window pictures at the finest scale (a 1242 x 2688 window takes 13 MB).
constexpr int kKeptBytes = 32 * 1024 * 1024;

}  // namespace

void keepFreedPages() {
    // Setting either turns off the allocator's own adjustment of both, so both are set.
    mallopt(M_MMAP_THRESHOLD, kKeptBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
}

}  // namespace core
