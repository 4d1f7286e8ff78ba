#pragma once

// Every allocation of the test program is counted while a thread asks for it, so a test can
// show that a drawing loop allocates nothing. Included by one source file of a test program, as
// it replaces the program's operator new.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

inline thread_local bool countAllocations = false;
inline std::atomic<long> allocationCount{0};

void *operator new(std::size_t size)
{
    if (countAllocations) {
        ++allocationCount;
    }
    if (void *p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
