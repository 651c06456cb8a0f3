#include "orbit/VectorState.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace n4 {

#if defined(__x86_64__) || defined(__i386__)
namespace {

// Built for processors with the wide registers only, and called only on such a processor.
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }

}  // namespace

void ClearUpperVectorState() {
  static const bool wide = __builtin_cpu_supports("avx");
  if (wide) ZeroUpper();
}

std::optional<bool> UpperVectorStateInUse() {
  // XGETBV with ECX = 1 (the state components in use) needs the operating system's XSAVE
  // support (CPUID 1: ECX bit 27) and the processor's XGETBV1 (CPUID 0xD, 1: EAX bit 2).
  static const bool readable = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & (1u << 27)) == 0) return false;
    return __get_cpuid_count(0xD, 1, &a, &b, &c, &d) != 0 && (a & (1u << 2)) != 0 &&
           __builtin_cpu_supports("avx");
  }();
  if (!readable) return std::nullopt;
  unsigned low = 0, high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
  return (low & (1u << 2)) != 0;  // component 2: the upper halves of the 256-bit registers
}
#else
void ClearUpperVectorState() {}
std::optional<bool> UpperVectorStateInUse() { return std::nullopt; }
#endif

}  // namespace n4
