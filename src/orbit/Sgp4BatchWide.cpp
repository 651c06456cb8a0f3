// The vector kernels of the batch propagation: Sgp4BatchKernel.inc built twice, for AVX2 with
// FMA (4 satellites a vector) and for AVX-512F (8), each function by its target attribute, so
// that the rest of the program stays built for every x86-64 and these run only where
// Sgp4Batch.cpp found the instructions. Sines and cosines are the kernels' own polynomials
// (Sgp4BatchKernel.inc) up to 1e5 rad and SLEEF's (libsleef, within one unit in the last place)
// beyond; atan2 and pow (deep-space orbits) are SLEEF's, within one unit, for each instruction
// set. sleef.h declares them only when the whole file is built for that instruction set, so
// they are declared here.

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "orbit/Sgp4BatchKernel.h"
#include "orbit/Sgp4Model.h"

#if defined(__x86_64__)
#include <immintrin.h>

#define N4_AVX2 "avx,avx2,fma"
#define N4_AVX512 "avx,avx2,fma,avx512f"

extern "C" {
struct N4SleefPair4 {
  __m256d x, y;  // sine, cosine
};
struct N4SleefPair8 {
  __m512d x, y;
};
__attribute__((target(N4_AVX2))) N4SleefPair4 Sleef_sincosd4_u10avx2(__m256d);
__attribute__((target(N4_AVX2))) __m256d Sleef_atan2d4_u10avx2(__m256d, __m256d);
__attribute__((target(N4_AVX2))) __m256d Sleef_powd4_u10avx2(__m256d, __m256d);
__attribute__((target(N4_AVX512))) N4SleefPair8 Sleef_sincosd8_u10avx512f(__m512d);
__attribute__((target(N4_AVX512))) __m512d Sleef_atan2d8_u10avx512f(__m512d, __m512d);
__attribute__((target(N4_AVX512))) __m512d Sleef_powd8_u10avx512f(__m512d, __m512d);
}

namespace n4::sgp4::detail {

namespace avx2 {

#define N4_INLINE __attribute__((target(N4_AVX2), always_inline)) inline
#define N4_KERNEL __attribute__((target(N4_AVX2)))

constexpr std::size_t kWidth = 4;
struct V {
  __m256d v;
};
// All bits of a lane set where true.
struct Mask {
  __m256d m;
};

N4_INLINE V Set(double x) { return {_mm256_set1_pd(x)}; }
N4_INLINE V Load(const double* p) { return {_mm256_loadu_pd(p)}; }
N4_INLINE V operator+(V a, V b) { return {_mm256_add_pd(a.v, b.v)}; }
N4_INLINE V operator-(V a, V b) { return {_mm256_sub_pd(a.v, b.v)}; }
N4_INLINE V operator*(V a, V b) { return {_mm256_mul_pd(a.v, b.v)}; }
N4_INLINE V operator/(V a, V b) { return {_mm256_div_pd(a.v, b.v)}; }
N4_INLINE V operator-(V a) { return {_mm256_xor_pd(a.v, _mm256_set1_pd(-0.0))}; }
N4_INLINE V Abs(V a) { return {_mm256_andnot_pd(_mm256_set1_pd(-0.0), a.v)}; }
N4_INLINE V Sqrt(V a) { return {_mm256_sqrt_pd(a.v)}; }
N4_INLINE V Floor(V a) { return {_mm256_floor_pd(a.v)}; }
N4_INLINE V Trunc(V a) { return {_mm256_round_pd(a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)}; }
N4_INLINE V Round(V a) { return {_mm256_round_pd(a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC)}; }
// a b + c with one rounding.
N4_INLINE V MulAdd(V a, V b, V c) { return {_mm256_fmadd_pd(a.v, b.v, c.v)}; }
// c - a b with one rounding.
N4_INLINE V NegMulAdd(V a, V b, V c) { return {_mm256_fnmadd_pd(a.v, b.v, c.v)}; }
N4_INLINE Mask Lt(V a, V b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_LT_OQ)}; }
N4_INLINE Mask Le(V a, V b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_LE_OQ)}; }
N4_INLINE Mask Gt(V a, V b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GT_OQ)}; }
N4_INLINE Mask Ge(V a, V b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_GE_OQ)}; }
N4_INLINE Mask Eq(V a, V b) { return {_mm256_cmp_pd(a.v, b.v, _CMP_EQ_OQ)}; }
N4_INLINE Mask operator&(Mask a, Mask b) { return {_mm256_and_pd(a.m, b.m)}; }
N4_INLINE Mask operator|(Mask a, Mask b) { return {_mm256_or_pd(a.m, b.m)}; }
N4_INLINE Mask Not(Mask a) { return {_mm256_xor_pd(a.m, _mm256_castsi256_pd(_mm256_set1_epi64x(-1)))}; }
N4_INLINE unsigned Bits(Mask a) { return static_cast<unsigned>(_mm256_movemask_pd(a.m)); }
N4_INLINE bool Any(Mask a) { return Bits(a) != 0; }
// Where the mask is true a, elsewhere b.
N4_INLINE V Select(Mask m, V a, V b) { return {_mm256_blendv_pd(b.v, a.v, m.m)}; }
N4_INLINE void StoreFirst(double* p, V a, std::size_t count) {
  const __m256i lanes = _mm256_set_epi64x(3, 2, 1, 0);
  _mm256_maskstore_pd(p, _mm256_cmpgt_epi64(_mm256_set1_epi64x(static_cast<long long>(count)), lanes), a.v);
}
N4_INLINE void Store(double* p, V a) { _mm256_storeu_pd(p, a.v); }
N4_INLINE void LibrarySinCos(V a, V& s, V& c) {
  const N4SleefPair4 r = Sleef_sincosd4_u10avx2(a.v);
  s.v = r.x;
  c.v = r.y;
}
N4_INLINE V Atan2(V y, V x) { return {Sleef_atan2d4_u10avx2(y.v, x.v)}; }
N4_INLINE V Pow(V x, V y) { return {Sleef_powd4_u10avx2(x.v, y.v)}; }

#include "orbit/Sgp4BatchKernel.inc"

#undef N4_INLINE
#undef N4_KERNEL

}  // namespace avx2

namespace avx512 {

#define N4_INLINE __attribute__((target(N4_AVX512), always_inline)) inline
#define N4_KERNEL __attribute__((target(N4_AVX512)))

constexpr std::size_t kWidth = 8;
struct V {
  __m512d v;
};
struct Mask {
  __mmask8 m;
};

N4_INLINE V Set(double x) { return {_mm512_set1_pd(x)}; }
N4_INLINE V Load(const double* p) { return {_mm512_loadu_pd(p)}; }
N4_INLINE V operator+(V a, V b) { return {_mm512_add_pd(a.v, b.v)}; }
N4_INLINE V operator-(V a, V b) { return {_mm512_sub_pd(a.v, b.v)}; }
N4_INLINE V operator*(V a, V b) { return {_mm512_mul_pd(a.v, b.v)}; }
N4_INLINE V operator/(V a, V b) { return {_mm512_div_pd(a.v, b.v)}; }
N4_INLINE V operator-(V a) {
  return {_mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a.v), _mm512_set1_epi64(INT64_MIN)))};
}
N4_INLINE V Abs(V a) { return {_mm512_abs_pd(a.v)}; }
// The zero-masking forms: the unmasked ones of this compiler's headers warn of an undefined operand.
N4_INLINE V Sqrt(V a) { return {_mm512_maskz_sqrt_pd(0xFF, a.v)}; }
N4_INLINE V Floor(V a) { return {_mm512_maskz_roundscale_pd(0xFF, a.v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)}; }
N4_INLINE V Trunc(V a) { return {_mm512_maskz_roundscale_pd(0xFF, a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)}; }
N4_INLINE V Round(V a) { return {_mm512_maskz_roundscale_pd(0xFF, a.v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC)}; }
N4_INLINE V MulAdd(V a, V b, V c) { return {_mm512_fmadd_pd(a.v, b.v, c.v)}; }
N4_INLINE V NegMulAdd(V a, V b, V c) { return {_mm512_fnmadd_pd(a.v, b.v, c.v)}; }
N4_INLINE Mask Lt(V a, V b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_LT_OQ)}; }
N4_INLINE Mask Le(V a, V b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_LE_OQ)}; }
N4_INLINE Mask Gt(V a, V b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_GT_OQ)}; }
N4_INLINE Mask Ge(V a, V b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_GE_OQ)}; }
N4_INLINE Mask Eq(V a, V b) { return {_mm512_cmp_pd_mask(a.v, b.v, _CMP_EQ_OQ)}; }
N4_INLINE Mask operator&(Mask a, Mask b) { return {static_cast<__mmask8>(a.m & b.m)}; }
N4_INLINE Mask operator|(Mask a, Mask b) { return {static_cast<__mmask8>(a.m | b.m)}; }
N4_INLINE Mask Not(Mask a) { return {static_cast<__mmask8>(~a.m)}; }
N4_INLINE unsigned Bits(Mask a) { return a.m; }
N4_INLINE bool Any(Mask a) { return a.m != 0; }
N4_INLINE V Select(Mask m, V a, V b) { return {_mm512_mask_blend_pd(m.m, b.v, a.v)}; }
N4_INLINE void StoreFirst(double* p, V a, std::size_t count) {
  _mm512_mask_storeu_pd(p, static_cast<__mmask8>((1u << count) - 1u), a.v);
}
N4_INLINE void Store(double* p, V a) { _mm512_storeu_pd(p, a.v); }
N4_INLINE void LibrarySinCos(V a, V& s, V& c) {
  const N4SleefPair8 r = Sleef_sincosd8_u10avx512f(a.v);
  s.v = r.x;
  c.v = r.y;
}
N4_INLINE V Atan2(V y, V x) { return {Sleef_atan2d8_u10avx512f(y.v, x.v)}; }
N4_INLINE V Pow(V x, V y) { return {Sleef_powd8_u10avx512f(x.v, y.v)}; }

#include "orbit/Sgp4BatchKernel.inc"

#undef N4_INLINE
#undef N4_KERNEL

}  // namespace avx512

void PropagateRangeAvx2(const KernelRange& range, const BatchOutput& out) { avx2::PropagateRange(range, out); }
void PropagateRangeAvx512(const KernelRange& range, const BatchOutput& out) { avx512::PropagateRange(range, out); }
void SinCosAvx2(const double* x, double* s, double* c, std::size_t n) { avx2::SinCosArray(x, s, c, n); }
void SinCosAvx512(const double* x, double* s, double* c, std::size_t n) { avx512::SinCosArray(x, s, c, n); }

}  // namespace n4::sgp4::detail

#else

namespace n4::sgp4::detail {

// Not an x86-64: Sgp4Batch.cpp never chooses these.
void PropagateRangeAvx2(const KernelRange&, const BatchOutput&) {}
void PropagateRangeAvx512(const KernelRange&, const BatchOutput&) {}
void SinCosAvx2(const double*, double*, double*, std::size_t) {}
void SinCosAvx512(const double*, double*, double*, std::size_t) {}

}  // namespace n4::sgp4::detail

#endif
