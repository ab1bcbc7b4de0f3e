#pragma once
// Leaves the upper halves of the 256-bit vector registers dirty on purpose, as code built for
// AVX that returns without clearing them does, and asks the processor whether they are in use.
// On other processors and architectures both report that they cannot.

#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define KEILFELD_VECTOR_PROBE_X86 1
#endif

namespace keilfeld::testing {

// True when the upper halves exist (the processor and the system have AVX on).
inline bool CanDirtyUpperHalves()
{
#if KEILFELD_VECTOR_PROBE_X86
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    const bool avx = (c & bit_AVX) && (c & bit_OSXSAVE);
    if (!avx)
        return false;
    unsigned lo, hi;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return (lo & 6u) == 6u;  // the system saves SSE and AVX state
#else
    return false;
#endif
}

// A 256-bit operation that sets every bit of ymm0, upper half included, and leaves it so.
inline void DirtyUpperHalves()
{
#if KEILFELD_VECTOR_PROBE_X86
    asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
#endif
}

// Whether the processor reports the state of the upper halves as in use (XINUSE through
// xgetbv with ecx = 1); can only be asked where it says so.
inline bool CanAskUpperHalvesInUse()
{
#if KEILFELD_VECTOR_PROBE_X86
    unsigned a, b, c, d;
    return CanDirtyUpperHalves() && __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & (1u << 2));
#else
    return false;
#endif
}

inline bool UpperHalvesInUse()
{
#if KEILFELD_VECTOR_PROBE_X86
    unsigned lo, hi;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return lo & (1u << 2);
#else
    return false;
#endif
}

}  // namespace keilfeld::testing
