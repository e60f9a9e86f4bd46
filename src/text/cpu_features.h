#pragma once
// Whether the byte loops may take their AVX2 or BMI1 builds: the processor
// has the instructions and the kernel keeps their registers. The C library
// found that out at start-up; asking it costs a call. The compiler's own
// check would ask the processor again, in a constructor that runs in every
// process whether or not a loop ever asks; under a hypervisor each of its
// CPUID instructions traps, a tenth of a millisecond a run.
#if defined(__x86_64__) && defined(__has_include)
#if __has_include(<sys/platform/x86.h>)
// A C header: its _Bool is an extension GCC's C++ has and clang's lacks.
#if defined(__clang__)
#define _Bool bool
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#define QUIPSY_LIBC_CPU_FEATURES 1
#endif
#endif

namespace text {

inline bool CpuHasAvx2() {
#if defined(QUIPSY_LIBC_CPU_FEATURES)
  return CPU_FEATURE_ACTIVE(AVX2);
#elif defined(__x86_64__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

inline bool CpuHasBmi1() {
#if defined(QUIPSY_LIBC_CPU_FEATURES)
  return CPU_FEATURE_ACTIVE(BMI1);
#elif defined(__x86_64__)
  return __builtin_cpu_supports("bmi");
#else
  return false;
#endif
}

}  // namespace text
