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
// One field of the lanes of a block of constants (Sgp4BatchKernel.h).
N4_INLINE V LoadBlock(const double* p) { return Load(p); }
N4_INLINE V operator+(V a, V b) { return {_mm256_add_pd(a.v, b.v)}; }
N4_INLINE V operator-(V a, V b) { return {_mm256_sub_pd(a.v, b.v)}; }
N4_INLINE V operator*(V a, V b) { return {_mm256_mul_pd(a.v, b.v)}; }
N4_INLINE V operator/(V a, V b) { return {_mm256_div_pd(a.v, b.v)}; }
N4_INLINE V operator-(V a) { return {_mm256_xor_pd(a.v, _mm256_set1_pd(-0.0))}; }
N4_INLINE V Abs(V a) { return {_mm256_andnot_pd(_mm256_set1_pd(-0.0), a.v)}; }
N4_INLINE V Sqrt(V a) { return {_mm256_sqrt_pd(a.v)}; }
N4_INLINE V Floor(V a) { return {_mm256_floor_pd(a.v)}; }
N4_INLINE V Trunc(V a) { return {_mm256_round_pd(a.v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)}; }
// The smaller (larger) of a and b, or b where either is NaN.
N4_INLINE V Min(V a, V b) { return {_mm256_min_pd(a.v, b.v)}; }
N4_INLINE V Max(V a, V b) { return {_mm256_max_pd(a.v, b.v)}; }
// The lanes whose lowest bit is set, and v negated where bit 1 of bits is set.
N4_INLINE __m256i IntBits(V a) { return _mm256_castpd_si256(a.v); }
N4_INLINE Mask LowBitSet(V a) {
  const __m256i one = _mm256_set1_epi64x(1);
  return {_mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_and_si256(IntBits(a), one), one))};
}
N4_INLINE V NegatedWhereBit1(V v, V bits) {
  const __m256i sign = _mm256_slli_epi64(_mm256_and_si256(IntBits(bits), _mm256_set1_epi64x(2)), 62);
  return {_mm256_xor_pd(v.v, _mm256_castsi256_pd(sign))};
}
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
// The lanes whose bits are set in lanes.
N4_INLINE void StoreLanes(double* p, V a, unsigned lanes) {
  const __m256i bit = _mm256_set_epi64x(8, 4, 2, 1);
  const __m256i mask = _mm256_cmpeq_epi64(_mm256_and_si256(_mm256_set1_epi64x(lanes), bit), bit);
  _mm256_maskstore_pd(p, mask, a.v);
}
N4_INLINE void Store(double* p, V a) { _mm256_storeu_pd(p, a.v); }
// The same for lanes holding whole numbers, stored as ints.
N4_INLINE void StoreLaneInts(int* p, V a, unsigned lanes) {
  const __m128i bit = _mm_set_epi32(8, 4, 2, 1);
  const __m128i mask = _mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(static_cast<int>(lanes)), bit), bit);
  _mm_maskstore_epi32(p, mask, _mm256_cvtpd_epi32(a.v));
}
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

// Two 8-wide vectors side by side, 16 satellites a call: every operation is issued for both
// halves, so that two independent chains of dependent instructions (the Kepler iteration, the
// divisions and square roots) overlap in the processor instead of waiting one for the other.
constexpr std::size_t kWidth = 16;
struct V {
  __m512d lo, hi;
};
struct Mask {
  __mmask8 lo, hi;
};

N4_INLINE __m512d Negated(__m512d a) {
  return _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a), _mm512_set1_epi64(INT64_MIN)));
}
N4_INLINE V Set(double x) { return {_mm512_set1_pd(x), _mm512_set1_pd(x)}; }
N4_INLINE V Load(const double* p) { return {_mm512_loadu_pd(p), _mm512_loadu_pd(p + 8)}; }
// One field of two consecutive blocks of constants (Sgp4BatchKernel.h).
N4_INLINE V LoadBlock(const double* p) { return {_mm512_loadu_pd(p), _mm512_loadu_pd(p + kFieldCount * kBlockLanes)}; }
N4_INLINE V operator+(V a, V b) { return {_mm512_add_pd(a.lo, b.lo), _mm512_add_pd(a.hi, b.hi)}; }
N4_INLINE V operator-(V a, V b) { return {_mm512_sub_pd(a.lo, b.lo), _mm512_sub_pd(a.hi, b.hi)}; }
N4_INLINE V operator*(V a, V b) { return {_mm512_mul_pd(a.lo, b.lo), _mm512_mul_pd(a.hi, b.hi)}; }
N4_INLINE V operator/(V a, V b) { return {_mm512_div_pd(a.lo, b.lo), _mm512_div_pd(a.hi, b.hi)}; }
N4_INLINE V operator-(V a) { return {Negated(a.lo), Negated(a.hi)}; }
N4_INLINE V Abs(V a) { return {_mm512_abs_pd(a.lo), _mm512_abs_pd(a.hi)}; }
// The zero-masking forms: the unmasked ones of this compiler's headers warn of an undefined operand.
N4_INLINE V Sqrt(V a) { return {_mm512_maskz_sqrt_pd(0xFF, a.lo), _mm512_maskz_sqrt_pd(0xFF, a.hi)}; }
N4_INLINE V Floor(V a) {
  return {_mm512_maskz_roundscale_pd(0xFF, a.lo, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC),
          _mm512_maskz_roundscale_pd(0xFF, a.hi, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC)};
}
N4_INLINE V Trunc(V a) {
  return {_mm512_maskz_roundscale_pd(0xFF, a.lo, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC),
          _mm512_maskz_roundscale_pd(0xFF, a.hi, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC)};
}
N4_INLINE V MulAdd(V a, V b, V c) { return {_mm512_fmadd_pd(a.lo, b.lo, c.lo), _mm512_fmadd_pd(a.hi, b.hi, c.hi)}; }
// The smaller (larger) of a and b, or b where either is NaN.
N4_INLINE V Min(V a, V b) { return {_mm512_maskz_min_pd(0xFF, a.lo, b.lo), _mm512_maskz_min_pd(0xFF, a.hi, b.hi)}; }
N4_INLINE V Max(V a, V b) { return {_mm512_maskz_max_pd(0xFF, a.lo, b.lo), _mm512_maskz_max_pd(0xFF, a.hi, b.hi)}; }
// The lanes whose lowest bit is set, and v negated where bit 1 of bits is set.
N4_INLINE __mmask8 LowBit(__m512d a) { return _mm512_test_epi64_mask(_mm512_castpd_si512(a), _mm512_set1_epi64(1)); }
N4_INLINE Mask LowBitSet(V a) { return {LowBit(a.lo), LowBit(a.hi)}; }
N4_INLINE __m512d NegatedWhereBit1(__m512d v, __m512d bits) {
  const __m512i sign = _mm512_maskz_slli_epi64(0xFF, _mm512_and_epi64(_mm512_castpd_si512(bits), _mm512_set1_epi64(2)), 62);
  return _mm512_castsi512_pd(_mm512_xor_epi64(_mm512_castpd_si512(v), sign));
}
N4_INLINE V NegatedWhereBit1(V v, V bits) { return {NegatedWhereBit1(v.lo, bits.lo), NegatedWhereBit1(v.hi, bits.hi)}; }
N4_INLINE V NegMulAdd(V a, V b, V c) {
  return {_mm512_fnmadd_pd(a.lo, b.lo, c.lo), _mm512_fnmadd_pd(a.hi, b.hi, c.hi)};
}
N4_INLINE Mask Lt(V a, V b) { return {_mm512_cmp_pd_mask(a.lo, b.lo, _CMP_LT_OQ), _mm512_cmp_pd_mask(a.hi, b.hi, _CMP_LT_OQ)}; }
N4_INLINE Mask Le(V a, V b) { return {_mm512_cmp_pd_mask(a.lo, b.lo, _CMP_LE_OQ), _mm512_cmp_pd_mask(a.hi, b.hi, _CMP_LE_OQ)}; }
N4_INLINE Mask Gt(V a, V b) { return {_mm512_cmp_pd_mask(a.lo, b.lo, _CMP_GT_OQ), _mm512_cmp_pd_mask(a.hi, b.hi, _CMP_GT_OQ)}; }
N4_INLINE Mask Ge(V a, V b) { return {_mm512_cmp_pd_mask(a.lo, b.lo, _CMP_GE_OQ), _mm512_cmp_pd_mask(a.hi, b.hi, _CMP_GE_OQ)}; }
N4_INLINE Mask Eq(V a, V b) { return {_mm512_cmp_pd_mask(a.lo, b.lo, _CMP_EQ_OQ), _mm512_cmp_pd_mask(a.hi, b.hi, _CMP_EQ_OQ)}; }
N4_INLINE Mask operator&(Mask a, Mask b) {
  return {static_cast<__mmask8>(a.lo & b.lo), static_cast<__mmask8>(a.hi & b.hi)};
}
N4_INLINE Mask operator|(Mask a, Mask b) {
  return {static_cast<__mmask8>(a.lo | b.lo), static_cast<__mmask8>(a.hi | b.hi)};
}
N4_INLINE Mask Not(Mask a) { return {static_cast<__mmask8>(~a.lo), static_cast<__mmask8>(~a.hi)}; }
N4_INLINE unsigned Bits(Mask a) { return static_cast<unsigned>(a.lo) | static_cast<unsigned>(a.hi) << 8; }
N4_INLINE bool Any(Mask a) { return (a.lo | a.hi) != 0; }
N4_INLINE V Select(Mask m, V a, V b) { return {_mm512_mask_blend_pd(m.lo, b.lo, a.lo), _mm512_mask_blend_pd(m.hi, b.hi, a.hi)}; }
N4_INLINE void StoreLanes(double* p, V a, unsigned lanes) {
  _mm512_mask_storeu_pd(p, static_cast<__mmask8>(lanes), a.lo);
  _mm512_mask_storeu_pd(p + 8, static_cast<__mmask8>(lanes >> 8), a.hi);
}
N4_INLINE void Store(double* p, V a) {
  _mm512_storeu_pd(p, a.lo);
  _mm512_storeu_pd(p + 8, a.hi);
}
N4_INLINE void StoreLaneInts(int* p, V a, unsigned lanes) {
  // The lower half's ints, then the upper half's (the masked forms: see Sqrt).
  const __m512i low = _mm512_maskz_inserti64x4(0xFF, _mm512_setzero_si512(), _mm512_maskz_cvtpd_epi32(0xFF, a.lo), 0);
  const __m512i both = _mm512_maskz_inserti64x4(0xFF, low, _mm512_maskz_cvtpd_epi32(0xFF, a.hi), 1);
  _mm512_mask_storeu_epi32(p, static_cast<__mmask16>(lanes), both);
}
N4_INLINE void LibrarySinCos(V a, V& s, V& c) {
  const N4SleefPair8 lo = Sleef_sincosd8_u10avx512f(a.lo), hi = Sleef_sincosd8_u10avx512f(a.hi);
  s = {lo.x, hi.x};
  c = {lo.y, hi.y};
}
N4_INLINE V Atan2(V y, V x) { return {Sleef_atan2d8_u10avx512f(y.lo, x.lo), Sleef_atan2d8_u10avx512f(y.hi, x.hi)}; }
N4_INLINE V Pow(V x, V y) { return {Sleef_powd8_u10avx512f(x.lo, y.lo), Sleef_powd8_u10avx512f(x.hi, y.hi)}; }

#include "orbit/Sgp4BatchKernel.inc"

#undef N4_INLINE
#undef N4_KERNEL

}  // namespace avx512

void PropagateRangeAvx2(const KernelRange& range, const BatchOutput& out) { avx2::PropagateRange(range, out); }
void PropagateRangeAvx512(const KernelRange& range, const BatchOutput& out) { avx512::PropagateRange(range, out); }
void PropagateDeepRangeAvx2(const KernelRange& range, const BatchOutput& out) {
  avx2::PropagateDeepRange(range, out);
}
void PropagateDeepRangeAvx512(const KernelRange& range, const BatchOutput& out) {
  avx512::PropagateDeepRange(range, out);
}
void ResonanceStartsAvx2(const BatchArrays& arrays, std::span<const SplitJD> instants, double* starts) {
  avx2::ResonanceStarts(arrays, instants, starts);
}
void ResonanceStartsAvx512(const BatchArrays& arrays, std::span<const SplitJD> instants, double* starts) {
  avx512::ResonanceStarts(arrays, instants, starts);
}
void SinCosAvx2(const double* x, double* s, double* c, std::size_t n) { avx2::SinCosArray(x, s, c, n); }
void SinCosAvx512(const double* x, double* s, double* c, std::size_t n) { avx512::SinCosArray(x, s, c, n); }

}  // namespace n4::sgp4::detail

#else

namespace n4::sgp4::detail {

// Not an x86-64: Sgp4Batch.cpp never chooses these.
void PropagateRangeAvx2(const KernelRange&, const BatchOutput&) {}
void PropagateRangeAvx512(const KernelRange&, const BatchOutput&) {}
void PropagateDeepRangeAvx2(const KernelRange&, const BatchOutput&) {}
void PropagateDeepRangeAvx512(const KernelRange&, const BatchOutput&) {}
void ResonanceStartsAvx2(const BatchArrays&, std::span<const SplitJD>, double*) {}
void ResonanceStartsAvx512(const BatchArrays&, std::span<const SplitJD>, double*) {}
void SinCosAvx2(const double*, double*, double*, std::size_t) {}
void SinCosAvx512(const double*, double*, double*, std::size_t) {}

}  // namespace n4::sgp4::detail

#endif
