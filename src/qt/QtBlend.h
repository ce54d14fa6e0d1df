#pragma once
// Source-over of premultiplied colours on 32-bit pixels, rounded as Qt's
// raster engine rounds, for the surface's own fillers and copies.
#include <QRgb>
#include <algorithm>
#include <cstdint>
#include <cstring>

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

// Source-over of one premultiplied colour on n pixels, each at its own
// cover level (0 to 255): pixel i gets the colour scaled by levels[i], with
// the rounding of ByteMul and BlendSpan.  The edges of a shape are a row of
// pixels of as many levels.
inline void BlendLevels(QRgb* dst, const std::uint8_t* levels, int n, QRgb colour) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i half = _mm_set1_epi16(0x80);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), zero);
  auto div255 = [&](__m128i v) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), half), 8); };
  // Two pixels in 16-bit channels, with their levels in as many lanes.
  auto two = [&](__m128i d, __m128i l) {
    const __m128i shade = div255(_mm_mullo_epi16(c, l));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shade, 0xFF), 0xFF);
    return _mm_add_epi16(div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha))), shade);
  };
  auto four = [&](QRgb* at, const std::uint8_t* l4) {
    int packed;
    std::memcpy(&packed, l4, 4);
    __m128i l = _mm_unpacklo_epi8(_mm_cvtsi32_si128(packed), zero);
    l = _mm_unpacklo_epi16(l, l);
    auto* p = reinterpret_cast<__m128i*>(at);
    const __m128i d = _mm_loadu_si128(p);
    _mm_storeu_si128(p, _mm_packus_epi16(two(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(l, l)),
                                         two(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(l, l))));
  };
  for (; i + 4 <= n; i += 4) four(dst + i, levels + i);
  // The last one to three pixels one at a time, through the same arithmetic.
  for (; i < n; ++i) {
    const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst[i])), zero);
    const __m128i r = two(d, _mm_set1_epi16(static_cast<short>(levels[i])));
    dst[i] = static_cast<QRgb>(_mm_cvtsi128_si32(_mm_packus_epi16(r, r)));
  }
  return;
#endif
  for (; i < n; ++i) {
    const QRgb shade = ByteMul(colour, levels[i]);
    dst[i] = shade + ByteMul(dst[i], 255u - qAlpha(shade));
  }
}

// Source-over of n premultiplied pixels on n pixels.
inline void BlendPixels(QRgb* dst, const QRgb* src, int n) {
  for (int i = 0; i < n; ++i) {
    const QRgb s = src[i];
    if (s >= 0xff000000u) dst[i] = s;
    else if (s != 0) dst[i] = s + ByteMul(dst[i], 255u - qAlpha(s));
  }
}
}  // namespace qtblend
