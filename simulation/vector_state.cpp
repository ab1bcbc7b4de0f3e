#include "simulation/vector_state.hpp"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KEILFELD_VECTOR_STATE_X86 1
#endif

namespace keilfeld {

#if KEILFELD_VECTOR_STATE_X86
namespace {
// Built for AVX on its own: the rest of the program stays plain x86-64.
[[gnu::target("avx")]] void ZeroUpper() { _mm256_zeroupper(); }

bool HasAvx()
{
    // Asked once, at the first step.
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return hasAvx;
}
}  // namespace

void CleanUpperVectorHalves()
{
    if (HasAvx())
        ZeroUpper();
}

bool UpperVectorHalvesExist() { return HasAvx(); }
#else
void CleanUpperVectorHalves() {}

bool UpperVectorHalvesExist() { return false; }
#endif

}  // namespace keilfeld
