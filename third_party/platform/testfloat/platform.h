/* The platform description TestFloat includes: the one of its Linux-x86_64-GCC build,
   which holds for every little-endian GCC target (x86-64, ARM64). */
#ifndef KEILFELD_TESTFLOAT_PLATFORM_H
#define KEILFELD_TESTFLOAT_PLATFORM_H

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "TestFloat is configured here for little-endian processors only"
#endif
#define LITTLEENDIAN 1

#ifdef __GNUC_STDC_INLINE__
#define INLINE inline
#else
#define INLINE extern inline
#endif

#endif
