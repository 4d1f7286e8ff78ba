#include "heap_usage.h"

#include <fstream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count (declared here: GCC ships no header for it). Its malloc
// replaces glibc's, whose statistics then stay empty.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

std::optional<std::size_t> HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    const std::size_t inUse = __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    const std::size_t inUse = info.uordblks + info.hblkhd; // arena blocks, blocks mapped alone
#endif
    // A process that has come this far has allocated: nothing means nobody counted.
    if (inUse == 0)
        return std::nullopt;
    return inUse;
}

std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t sizePages = 0;
    std::size_t residentPages = 0;
    if (!(statm >> sizePages >> residentPages))
        return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? residentPages * static_cast<std::size_t>(pageSize) : 0;
}
