#pragma once

#include <cstddef>
#include <optional>

// Bytes the process has allocated and not yet freed, as its allocator counts them (the
// sanitizer's allocator in a sanitizer build). Freed memory the allocator keeps is not counted.
// None where the allocator keeps no count: under valgrind, whose allocator replaces glibc's and
// leaves glibc's statistics at zero.
std::optional<std::size_t> HeapInUse();

// The process's resident memory in bytes, from /proc/self/statm; 0 where that cannot be read.
std::size_t ResidentBytes();
