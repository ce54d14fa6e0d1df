#pragma once
// Source-over of premultiplied colours on 32-bit pixels, rounded as Qt's
// raster engine rounds, for the surface's own fillers and copies.
#include <QRgb>
#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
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

// Source-over of one premultiplied colour on n pixels, four at a time where
// the processor allows, with the same rounding.
inline void BlendSpan(QRgb* dst, int n, QRgb shade) {
  const unsigned keep = 255u - qAlpha(shade);
  if (keep == 0) {
    std::fill(dst, dst + n, shade);
    return;
  }
  int i = 0;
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
