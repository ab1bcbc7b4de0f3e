/* The platform description SoftFloat includes: the one of its Linux-x86_64-GCC build,
   which holds for every little-endian GCC target with a 128-bit integer type (x86-64,
   ARM64). */
#ifndef KEILFELD_SOFTFLOAT_PLATFORM_H
#define KEILFELD_SOFTFLOAT_PLATFORM_H

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "SoftFloat is configured here for little-endian processors only"
#endif
#define LITTLEENDIAN 1

#ifdef __GNUC_STDC_INLINE__
#define INLINE inline
#else
#define INLINE extern inline
#endif

#define SOFTFLOAT_BUILTIN_CLZ 1
#define SOFTFLOAT_INTRINSIC_INT128 1
#include "opts-GCC.h"

#endif
