#pragma once
// Replaces the program's global allocation functions with ones that count. Include it in
// exactly one source file of a test program; only differences across a stretch of code
// are meaningful.

#include <atomic>
#include <cstdlib>
#include <new>

namespace keilfeld::testing {
inline std::atomic<long> allocationCount{0};
inline long AllocationCount() { return allocationCount.load(); }
}  // namespace keilfeld::testing

void* operator new(std::size_t size)
{
    ++keilfeld::testing::allocationCount;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
