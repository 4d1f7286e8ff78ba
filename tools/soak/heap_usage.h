#pragma once

#include <cstddef>

// Bytes the process has allocated and not yet freed, as its allocator counts them (the
// sanitizer's allocator in a sanitizer build). Freed memory the allocator keeps is not counted.
std::size_t HeapInUse();

// The process's resident memory in bytes, from /proc/self/statm; 0 where that cannot be read.
std::size_t ResidentBytes();
