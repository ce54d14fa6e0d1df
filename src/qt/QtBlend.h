#pragma once
// Source-over of premultiplied colours on 32-bit pixels, rounded as Qt's
// raster engine rounds, for the surface's own fillers and copies.
#include <QRgb>
#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ANIMVORLAS_BLEND_EIGHTS 1
#endif

namespace qtblend {
// x * a / 255 on each byte of x, rounded, as Qt's raster engine computes it.
inline QRgb ByteMul(QRgb x, unsigned a) {
  unsigned t = (x & 0xff00ffu) * a;
  t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
  t &= 0xff00ffu;
  x = ((x >> 8) & 0xff00ffu) * a;
  x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
  x &= 0xff00ff00u;
  return x | t;
}

#ifdef ANIMVORLAS_BLEND_EIGHTS
// BlendSpan's sums on eight pixels at a time, where the processor has them
// (AVX2): the same operations on each pixel, so the same pixels.  How many
// it blended, a multiple of eight.
__attribute__((target("avx2"))) inline int BlendEights(QRgb* dst, int n, QRgb shade, unsigned keep) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i k = _mm256_set1_epi16(static_cast<short>(keep));
  const __m256i half = _mm256_set1_epi16(0x80);
  const __m256i add = _mm256_set1_epi32(static_cast<int>(shade));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    auto* at = reinterpret_cast<__m256i*>(dst + i);
    const __m256i d = _mm256_loadu_si256(at);
    // (Unpacked and packed within each half alike: the pixels keep their places.)
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), k);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), k);
    lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), half), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), half), 8);
    _mm256_storeu_si256(at, _mm256_add_epi8(_mm256_packus_epi16(lo, hi), add));
  }
  return i;
}

inline bool HasEights() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// Source-over of one premultiplied colour on n pixels, four or eight at a
// time where the processor allows, with the same rounding.
inline void BlendSpan(QRgb* dst, int n, QRgb shade) {
  const unsigned keep = 255u - qAlpha(shade);
  if (keep == 0) {
    std::fill(dst, dst + n, shade);
    return;
  }
  int i = 0;
#ifdef ANIMVORLAS_BLEND_EIGHTS
  // (Most runs along an edge are a pixel or two: the long ones inside a
  // translucent face are worth the test.)
  if (n >= 16 && HasEights()) i = BlendEights(dst, n, shade, keep);
#endif
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i half = _mm_set1_epi16(0x80);
  const __m128i add = _mm_set1_epi32(static_cast<int>(shade));
  auto mul = [&](__m128i v) {
    v = _mm_mullo_epi16(v, k);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
  };
  for (; i + 4 <= n; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i scaled = _mm_packus_epi16(mul(_mm_unpacklo_epi8(d, zero)), mul(_mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(at, _mm_add_epi8(scaled, add));
  }
#endif
  for (; i < n; ++i) dst[i] = shade + ByteMul(dst[i], keep);
}


// Source-over of n premultiplied pixels on n pixels, four at a time where
// the processor allows.  The same sums for every source: an opaque one
// keeps nothing of the pixel (x * 0 rounds to 0), a transparent one all of
// it (x * 255 / 255 rounds to x).
inline void BlendPixels(QRgb* dst, const QRgb* src, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), full = _mm_set1_epi32(255);
  auto mul = [&](__m128i v, __m128i k) {
    v = _mm_mullo_epi16(v, k);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8);
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    auto* at = reinterpret_cast<__m128i*>(dst + i);
    const __m128i d = _mm_loadu_si128(at);
    // 255 - alpha in both halves of each pixel's word, then in all four
    // channels of each pixel.
    __m128i keep = _mm_sub_epi32(full, _mm_srli_epi32(s, 24));
    keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
    const __m128i kept = _mm_packus_epi16(mul(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(keep, keep)),
                                          mul(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(keep, keep)));
    _mm_storeu_si128(at, _mm_add_epi32(s, kept));
  }
#endif
  for (; i < n; ++i) {
    const QRgb s = src[i];
    if (s >= 0xff000000u) dst[i] = s;
    else if (s != 0) dst[i] = s + ByteMul(dst[i], 255u - qAlpha(s));
  }
}
}  // namespace qtblend
