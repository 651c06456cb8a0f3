#include "orbit/VectorState.h"

#if defined(__x86_64__) || defined(__i386__)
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
#else
void ClearUpperVectorState() {}
#endif

}  // namespace n4
