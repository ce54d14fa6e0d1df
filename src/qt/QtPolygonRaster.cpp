#include "qt/QtPolygonRaster.h"

#include "qt/QtBlend.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ANIMVORLAS_BAND_QUADS 1
#endif

namespace {
// Whether the closed outline is convex and turns once: every turn has the
// same sense and the edges' directions change sign at most twice in x and
// in y (which rules out the star that turns twice).
bool Convex(const std::vector<QPointF>& p) {
  const std::size_t n = p.size();
  if (n < 3) return false;
  int sense = 0, xFlips = 0, yFlips = 0;
  double lastDx = 0, lastDy = 0, firstDx = 0, firstDy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF& a = p[i];
    const QPointF& b = p[i + 1 < n ? i + 1 : 0];
    const QPointF& c = p[i + 2 < n ? i + 2 : i + 2 - n];
    const double cross = (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x());
    if (cross != 0) {
      const int s = cross > 0 ? 1 : -1;
      if (sense != 0 && s != sense) return false;
      sense = s;
    }
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    if (dx != 0) {
      if (firstDx == 0) firstDx = dx;
      if (lastDx != 0 && (dx > 0) != (lastDx > 0)) ++xFlips;
      lastDx = dx;
    }
    if (dy != 0) {
      if (firstDy == 0) firstDy = dy;
      if (lastDy != 0 && (dy > 0) != (lastDy > 0)) ++yFlips;
      lastDy = dy;
    }
  }
  // The flip from the last edge back to the first.
  if (firstDx != 0 && (firstDx > 0) != (lastDx > 0)) ++xFlips;
  if (firstDy != 0 && (firstDy > 0) != (lastDy > 0)) ++yFlips;
  return sense != 0 && xFlips <= 2 && yFlips <= 2;
}

#ifdef ANIMVORLAS_BAND_QUADS
// Whether the processor has the four-lane sums (AVX2).
bool HasQuads() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// NextWritten eight cells at a time.
__attribute__((target("avx2"))) int NextWrittenEights(const std::int32_t* row, int c, int last) {
  const __m256i zero = _mm256_setzero_si256();
  for (; c <= last; c += 8) {
    const __m256i same = _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + c)), zero);
    const unsigned written = ~static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(same))) & 0xFFu;
    if (written != 0) return std::min(c + std::countr_zero(written), last + 1);
  }
  return last + 1;
}
#endif

// The first cell from c to last an edge wrote (not zero), or last + 1: the
// inside of a face is many cells of no change.  Four cells are read at a
// time, or eight where `eights` and the processor allow, also past last
// (the cells buffer has room for eight); what lies there is not taken.
int NextWritten(const std::int32_t* row, int c, int last, bool eights) {
#ifdef ANIMVORLAS_BAND_QUADS
  if (eights && HasQuads()) return NextWrittenEights(row, c, last);
#else
  (void)eights;
#endif
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  for (; c <= last; c += 4) {
    const __m128i same = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + c)), zero);
    const int written = ~_mm_movemask_ps(_mm_castsi128_ps(same)) & 0xF;
    if (written != 0) return std::min(c + std::countr_zero(static_cast<unsigned>(written)), last + 1);
  }
  return last + 1;
#else
  while (c <= last && row[c] == 0) ++c;
  return c;
#endif
}

}  // namespace

bool QtPolygonRaster::FillConvex(QImage& image, const std::vector<QPointF>& outline, QRgb colour, const QRect* clip) {
  if (image.format() != QImage::Format_RGB32) return false;
  const QRect bounds = clip ? image.rect() & *clip : image.rect();
  Place place;
  if (!Convex(outline) || !Locate(outline, kMaxFaceCells, bounds, place)) return false;
  Draw(image, outline, place, colour, bounds);
  return true;
}

bool QtPolygonRaster::StrokeLine(QImage& image, QPointF a, QPointF b, double width, QRgb colour, const QRect* clip) {
  if (image.format() != QImage::Format_RGB32) return false;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  // A dot (no direction, a length of 1e-6 or less) is left to Qt, and so
  // are pens of a pixel or less, which Qt draws with its own hairline
  // stroker and square-looking ends.  (A length past the square's range is
  // too for being far off.)
  const double square = dx * dx + dy * dy;
  if (!(square > 1e-12) || !(width > 1) || !std::isfinite(square + width)) return false;
  const QRect bounds = clip ? image.rect() & *clip : image.rect();
  // What is drawn this way depends on the whole side, its box a pen's half
  // width all round, not on what shows: far-off or huge sides go to Qt.
  const double r = width / 2;
  const double left = std::min(a.x(), b.x()) - r, right = std::max(a.x(), b.x()) + r;
  const double top = std::min(a.y(), b.y()) - r, bottom = std::max(a.y(), b.y()) + r;
  if (!(left >= -1e6 && right <= 1e6 && top >= -1e6 && bottom <= 1e6)) return false;
  const double rows = std::ceil(bottom) - std::floor(top), columns = std::ceil(right) - std::floor(left) + 2;
  if (rows > 65535 || columns > 65535 || rows * columns > kMaxCells) return false;
  // The rows the round ends do not reach hold only the band between the
  // side's two edges, whose share of each pixel is worked out on its own
  // (for far less than the outline's cells); the others are the outline's.
  const int bandLo = static_cast<int>(std::ceil(top + width + 0.5));
  const int bandHi = static_cast<int>(std::floor(bottom - width - 0.5));
  const int rowsTop = bounds.top(), rowsEnd = bounds.bottom() + 1;
  const bool band = bandHi - bandLo >= 2;
  if (!band || rowsTop < bandLo || rowsEnd > bandHi) {
    // The band's shades serve the ends' runs too.
    if (band) MakeShades(colour);
    StrokeOutline(a, b, width);
    Place place;
    if (!band) {
      if (Locate(stroke_, kMaxCells, bounds, place)) Draw(image, stroke_, place, colour, bounds, true);
      return true;
    }
    // Both ends' cells lie as the whole outline's would.  Each end's rows
    // meet only its own cap and the two long edges: the other cap lies
    // beyond the band's rows (the cap at b is stroke_'s first half).
    Box box;
    const bool bounded = BoxOf(strokeExtent_, kMaxCells, box);
    const std::size_t n = stroke_.size(), capA = n / 2 - 1, capB = n - 1;
    const bool aOnTop = a.y() < b.y();
    const struct {
      int from, to;
      std::size_t firstEdge;
    } ends[] = {{rowsTop, std::min(rowsEnd, bandLo), aOnTop ? capA : capB},
                {std::max(rowsTop, bandHi), rowsEnd, aOnTop ? capB : capA}};
    for (const auto& end : ends) {
      if (end.from >= end.to || !bounded) continue;
      const QRect rows(bounds.left(), end.from, bounds.width(), end.to - end.from);
      Draw(image, stroke_, PlaceIn(box, rows), colour, rows, true, end.firstEdge, n / 2 + 1);
    }
  }
  const int from = std::max(rowsTop, bandLo), to = std::min(rowsEnd, bandHi);
  if (from < to) Band(image, a, b, r, colour, QRect(bounds.left(), from, bounds.width(), to - from));
  return true;
}

void QtPolygonRaster::MakeShades(QRgb colour) {
  if (colour == shadeColour_ && shadesMade_) return;
  for (unsigned level = 0; level < 256; ++level) {
    shades_[level] = level == 255 ? colour : qtblend::ByteMul(colour, level);
    keeps_[level] = 0x0001000100010001ull * (255u - qAlpha(shades_[level]));
  }
  shadeColour_ = colour;
  shadesMade_ = true;
}

void QtPolygonRaster::Band(QImage& image, QPointF a, QPointF b, double r, QRgb colour, const QRect& rows) {
  MakeShades(colour);
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length = std::hypot(dx, dy);
  // s, the distance from the side's line along its normal, of each pixel's
  // centre; the band is |s| <= r.  The share of a pixel on the side s <= t
  // of a line of that normal is the area of a unit square under it: 0 or
  // 1 beyond hi, quadratic in the corners beyond lo, linear between.
  const double nx = -dy / length, ny = dx / length;
  const double across = std::fabs(nx), along = std::fabs(ny);
  const double lo = std::fabs(across - along) / 2, hi = (across + along) / 2;
  const double slope = 1 / std::max(across, along);
  const double corner = across * along > 0 ? 1 / (2 * across * along) : 0;
  // A pixel's share grows by at most slope (under 1.5) per unit of s from
  // where it starts, |s| = r + hi: within a ten-thousandth of that it is
  // far under half a level, and such pixels are not worked out.
  const double reach = r + hi - 1e-4, toColumn = 1 / nx;
  // The columns where s = -reach and s = reach, in the order of x.
  const double nearS = toColumn > 0 ? -reach : reach, farS = -nearS;
  const double sx = nx * (0.5 - a.x());
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const int left = rows.left(), right = rows.right();
  auto under = [=](double t) __attribute__((always_inline)) {
    if (t <= -hi) return 0.0;
    if (t >= hi) return 1.0;
    if (t < -lo) return (t + hi) * (t + hi) * corner;
    if (t > lo) return 1 - (hi - t) * (hi - t) * corner;
    return 0.5 + t * slope;
  };
  auto blend = [this](QRgb& pixel, unsigned level) __attribute__((always_inline)) {
    const QRgb shade = shades_[level];
    pixel = shade + qtblend::ByteMul(pixel, 255u - qAlpha(shade));
  };
#ifdef __SSE2__
  // With the edges farther apart than a pixel's reach, at most one of them
  // cuts a pixel, and the other's share is exactly 0 or 1: two pixels at a
  // time, by the same sums as one at a time.  (A corner's factor too large
  // to hold means corners too small to show, which the pixel at a time
  // never multiplies out.)
  const bool paired = r > hi + 1e-9 && std::isfinite(corner);
#ifdef ANIMVORLAS_BAND_QUADS
  // Where the processor has them, four at a time by the same sums.
  if (paired && quads_ && HasQuads()) {
    BandQuads(bits, stride, Slant{nx, ny, sx, a.y(), nearS, farS, toColumn, r, hi, lo, slope, corner}, colour,
              rows);
    return;
  }
#endif
  const __m128d vnx = _mm_set1_pd(nx), vnr = _mm_set1_pd(-r);
  const __m128d vhi = _mm_set1_pd(hi), vnhi = _mm_set1_pd(-hi), vlo = _mm_set1_pd(lo);
  const __m128d vslope = _mm_set1_pd(slope), vcorner = _mm_set1_pd(corner);
  const __m128d half = _mm_set1_pd(0.5), one = _mm_set1_pd(1), zero = _mm_setzero_pd(), full = _mm_set1_pd(255);
  const __m128d sign = _mm_set1_pd(-0.0), two = _mm_set1_pd(2), pair = _mm_set_pd(1, 0);
  const __m128i bytes = _mm_setzero_si128(), round = _mm_set1_epi16(0x80);
#else
  const bool paired = false;
#endif
  for (int y = rows.top(); y <= rows.bottom(); ++y) {
    // The pixels the band may cover lie where |s| < reach (nx is not 0: a
    // band row lies between ends a row or more apart).
    const double s0 = sx + ny * (y + 0.5 - a.y());
    // Cut to the bounds both are positive, and the ceiling and floor the
    // truncation's, cheaper than the library's.  (A pixel of no share
    // worked out is left as it is.)
    const double x0 = std::min(std::max((nearS - s0) * toColumn, double(left)), right + 1.0);
    const double x1 = std::max(std::min((farS - s0) * toColumn, double(right)), left - 1.0) + 1;
    const int from = static_cast<int>(x0) + (x0 > static_cast<int>(x0)), to = static_cast<int>(x1) - 1;
    if (from > to) continue;
    auto* line = reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(y) * stride);
    if (!paired) {
      for (int x = from; x <= to; ++x) {
        // Each pixel's s from the row's start alone, whichever pixels are
        // worked out.
        const double s = s0 + nx * x;
        const double cover = under(r - s) - under(-r - s);
        const auto level = static_cast<unsigned>(std::clamp(cover, 0.0, 1.0) * 255 + 0.5);
        if (level != 0) blend(line[x], level);
      }
      continue;
    }
#ifdef __SSE2__
    const __m128d vs0 = _mm_set1_pd(s0);
    __m128d xs = _mm_add_pd(_mm_set1_pd(from), pair);
    for (int x = from; x <= to; x += 2, xs = _mm_add_pd(xs, two)) {
      const __m128d s = _mm_add_pd(vs0, _mm_mul_pd(vnx, xs));
      // Where -r - s <= -hi the near edge's share is 0 and the pixel's is
      // the far one's, under(r - s); elsewhere the far one's is 1, and the
      // pixel's 1 - under(-r - s).
      const __m128d t2 = _mm_sub_pd(vnr, s);
      const __m128d inside = _mm_cmple_pd(t2, vnhi);
      const __m128d t = _mm_sub_pd(_mm_xor_pd(vnr, _mm_and_pd(inside, sign)), s);
      // under(t): the corners' quadratic (1 less it for t > 0) beyond lo,
      // 0 or 1 from hi, where the quadratic's distance to hi reaches 0.
      const __m128d size = _mm_andnot_pd(sign, t);
      const __m128d gap = _mm_max_pd(_mm_sub_pd(vhi, size), zero);
      const __m128d q = _mm_mul_pd(_mm_mul_pd(gap, gap), vcorner);
      const __m128d rising = _mm_cmpgt_pd(t, zero);
      const __m128d corners = _mm_add_pd(_mm_and_pd(rising, one), _mm_xor_pd(q, _mm_and_pd(rising, sign)));
      const __m128d far = _mm_cmpgt_pd(size, vlo);
      const __m128d u = _mm_or_pd(_mm_and_pd(far, corners),
                                  _mm_andnot_pd(far, _mm_add_pd(half, _mm_mul_pd(t, vslope))));
      const __m128d cover = _mm_add_pd(_mm_andnot_pd(inside, one), _mm_xor_pd(u, _mm_andnot_pd(inside, sign)));
      const __m128d shown = _mm_min_pd(_mm_max_pd(cover, zero), one);
      const __m128i levels = _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(shown, full), half));
      const auto l0 = static_cast<unsigned>(_mm_cvtsi128_si32(levels));
      if (x == to) {
        blend(line[x], l0);
        break;
      }
      const auto l1 = static_cast<unsigned>(_mm_cvtsi128_si32(_mm_srli_si128(levels, 4)));
      // Both pixels blended as Qt blends one.
      auto* at = reinterpret_cast<__m128i*>(line + x);
      const __m128i keep = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&keeps_[l0])),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&keeps_[l1])));
      __m128i d = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(at), bytes), keep);
      d = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(d, _mm_srli_epi16(d, 8)), round), 8);
      const __m128i shade = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(shades_[l0])),
                                               _mm_cvtsi32_si128(static_cast<int>(shades_[l1])));
      _mm_storel_epi64(at, _mm_add_epi8(_mm_packus_epi16(d, bytes), shade));
    }
#endif
  }
}

#ifdef ANIMVORLAS_BAND_QUADS
namespace {
// The four pixels at `at` of the mask blended with the premultiplied
// colour (its channels in 16-bit lanes, four times) at their levels as Qt
// blends one; where the mask is off nothing is read or written, but for
// `room`: all four are then pixels of the thread's rows and columns, read
// and written whole (those off the mask as they were), since a masked
// store costs some processors ten times a plain one.
__attribute__((target("avx2"), always_inline)) inline void BlendFour(int* at, __m128i mask, __m128i levels,
                                                                    __m256i colour, bool room) {
  // Each level in its pixel's four channels, the shade of each channel
  // rounded as ByteMul rounds it, and what it leaves of the pixel.
  // (A level is under 256: its low byte, zero-extended, is all of it.)
  const __m256i spread = _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1,  //
                                          0, -1, 0, -1, 0, -1, 0, -1, 4, -1, 4, -1, 4, -1, 4, -1);
  const __m256i l = _mm256_shuffle_epi8(_mm256_permute4x64_epi64(_mm256_castsi128_si256(levels), 0x10), spread);
  const __m256i half = _mm256_set1_epi16(0x80);
  __m256i shade = _mm256_mullo_epi16(colour, l);
  shade = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(shade, _mm256_srli_epi16(shade, 8)), half), 8);
  // Each pixel's shade alpha (its fourth channel) in all four.
  const __m256i alphas = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,  //
                                          6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), _mm256_shuffle_epi8(shade, alphas));
  const __m128i under = room ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)) : _mm_maskload_epi32(at, mask);
  __m256i d = _mm256_mullo_epi16(_mm256_cvtepu8_epi16(under), keep);
  d = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(d, _mm256_srli_epi16(d, 8)), half), 8);
  // Both in bytes, the kept part then the shade, added as bytes.
  const __m256i both = _mm256_permute4x64_epi64(_mm256_packus_epi16(d, shade), 0xD8);
  const __m128i blended = _mm_add_epi8(_mm256_castsi256_si128(both), _mm256_extracti128_si256(both, 1));
  if (room) _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_blendv_epi8(under, blended, mask));
  else _mm_maskstore_epi32(at, mask, blended);
}
}  // namespace

// The pixel pairs' sums of Band on four pixels at a time: the same
// operations on each, none fused, so the same levels to the last bit.
__attribute__((target("avx2"))) void QtPolygonRaster::BandQuads(uchar* bits, qsizetype stride, const Slant& k,
                                                                QRgb colour, const QRect& rows) {
  const int left = rows.left(), right = rows.right();
  const __m256d vnx = _mm256_set1_pd(k.nx), vnr = _mm256_set1_pd(-k.r);
  const __m256d vhi = _mm256_set1_pd(k.hi), vnhi = _mm256_set1_pd(-k.hi), vlo = _mm256_set1_pd(k.lo);
  const __m256d vslope = _mm256_set1_pd(k.slope), vcorner = _mm256_set1_pd(k.corner);
  const __m256d half = _mm256_set1_pd(0.5), one = _mm256_set1_pd(1), zero = _mm256_setzero_pd();
  const __m256d full = _mm256_set1_pd(255), sign = _mm256_set1_pd(-0.0), four = _mm256_set1_pd(4);
  const __m256d quad = _mm256_set_pd(3, 2, 1, 0);
  const __m128i lanes = _mm_set_epi32(3, 2, 1, 0);
  const __m256i tint = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(colour)));
  // Four rows at a time found as Band finds each: the same sums in each
  // lane (where min and max pick between equals, only a zero's sign
  // differs, which the columns do not see).  A chunk of rows is found
  // first, then blended, so that neither loop holds the other's values:
  // a steep side's row is one quad, and its set-up would cost as much.
  const __m256d vsx = _mm256_set1_pd(k.sx), vny = _mm256_set1_pd(k.ny), vay = _mm256_set1_pd(k.ay);
  const __m256d vnear = _mm256_set1_pd(k.nearS), vfar = _mm256_set1_pd(k.farS), vcolumn = _mm256_set1_pd(k.toColumn);
  const __m256d vleft = _mm256_set1_pd(left), vright = _mm256_set1_pd(right);
  const __m256d vbefore = _mm256_set1_pd(left - 1.0), vafter = _mm256_set1_pd(right + 1.0);
  constexpr int kChunk = 64;
  alignas(32) double s0s[kChunk], fromXs[kChunk];
  alignas(16) int froms[kChunk], counts[kChunk];
  const int bottom = rows.bottom();
  for (int chunk = rows.top(); chunk <= bottom; chunk += kChunk) {
    const int n = std::min(kChunk, bottom + 1 - chunk);
    for (int i = 0; i < n; i += 4) {
      const __m256d ys = _mm256_add_pd(_mm256_set1_pd(chunk + i), quad);
      const __m256d s0v = _mm256_add_pd(vsx, _mm256_mul_pd(vny, _mm256_sub_pd(_mm256_add_pd(ys, half), vay)));
      const __m256d x0 =
          _mm256_min_pd(_mm256_max_pd(_mm256_mul_pd(_mm256_sub_pd(vnear, s0v), vcolumn), vleft), vafter);
      const __m256d x1 = _mm256_add_pd(
          _mm256_max_pd(_mm256_min_pd(_mm256_mul_pd(_mm256_sub_pd(vfar, s0v), vcolumn), vright), vbefore), one);
      const __m128i t0 = _mm256_cvttpd_epi32(x0);
      const __m256d above = _mm256_and_pd(_mm256_cmp_pd(x0, _mm256_cvtepi32_pd(t0), _CMP_GT_OQ), one);
      const __m128i from = _mm_add_epi32(t0, _mm256_cvttpd_epi32(above));
      _mm256_store_pd(s0s + i, s0v);
      _mm256_store_pd(fromXs + i, _mm256_cvtepi32_pd(from));
      _mm_store_si128(reinterpret_cast<__m128i*>(froms + i), from);
      // The pixels from `from` to the truncation of x1 less one.
      _mm_store_si128(reinterpret_cast<__m128i*>(counts + i), _mm_sub_epi32(_mm256_cvttpd_epi32(x1), from));
    }
    auto* line = reinterpret_cast<int*>(bits + static_cast<std::ptrdiff_t>(chunk) * stride);
    for (int i = 0; i < n; ++i, line = reinterpret_cast<int*>(reinterpret_cast<uchar*>(line) + stride)) {
      const int count = counts[i];
      if (count <= 0) continue;
      const __m256d vs0 = _mm256_broadcast_sd(s0s + i);
      __m256d xs = _mm256_add_pd(_mm256_broadcast_sd(fromXs + i), quad);
      int* at = line + froms[i];
      for (int rest = count;; rest -= 4, at += 4, xs = _mm256_add_pd(xs, four)) {
        // Band's sums, r's sign flipped by mask as there and its other
        // choices made by blends: 1 + -x is 1 - x, 0 + x is x (but for a
        // zero's sign, which the level does not see).
        const __m256d s = _mm256_add_pd(vs0, _mm256_mul_pd(vnx, xs));
        const __m256d t2 = _mm256_sub_pd(vnr, s);
        const __m256d inside = _mm256_cmp_pd(t2, vnhi, _CMP_LE_OS);
        const __m256d t = _mm256_sub_pd(_mm256_xor_pd(vnr, _mm256_and_pd(inside, sign)), s);
        const __m256d size = _mm256_andnot_pd(sign, t);
        const __m256d gap = _mm256_max_pd(_mm256_sub_pd(vhi, size), zero);
        const __m256d q = _mm256_mul_pd(_mm256_mul_pd(gap, gap), vcorner);
        const __m256d rising = _mm256_cmp_pd(t, zero, _CMP_GT_OS);
        const __m256d corners = _mm256_blendv_pd(q, _mm256_sub_pd(one, q), rising);
        const __m256d far = _mm256_cmp_pd(size, vlo, _CMP_GT_OS);
        const __m256d u = _mm256_blendv_pd(_mm256_add_pd(half, _mm256_mul_pd(t, vslope)), corners, far);
        const __m256d cover = _mm256_blendv_pd(_mm256_sub_pd(one, u), u, inside);
        // No clamp: u, a corner's q (under a half where corners are taken)
        // or the line's 0.5 + t * slope, is within a few ulps of [0, 1],
        // where the level is that of the clamped cover.
        const __m128i levels = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(cover, full), half));
        // The four pixels blended as Qt blends one; past the row's last
        // pixel nothing is changed.
        BlendFour(at, _mm_cmpgt_epi32(_mm_set1_epi32(rest), lanes), levels, tint, at - line <= right - 3);
        if (rest <= 4) break;
      }
    }
  }
}
#endif

bool QtPolygonRaster::Locate(const std::vector<QPointF>& p, long maxCells, const QRect& bounds, Place& place) {
  Box box;
  if (!Bound(p, maxCells, box)) return false;
  place = PlaceIn(box, bounds);
  return true;
}

bool QtPolygonRaster::Bound(const std::vector<QPointF>& p, long maxCells, Box& box) {
  if (p.size() < 3) return false;
  Extent e{p[0].x(), p[0].x(), p[0].y(), p[0].y()};
  for (const QPointF& q : p) e.Add(q.x(), q.y());
  return BoxOf(e, maxCells, box);
}

bool QtPolygonRaster::BoxOf(const Extent& e, long maxCells, Box& box) {
  const double minX = e.minX, maxX = e.maxX, minY = e.minY, maxY = e.maxY;
  // Far-off or huge shapes go to Qt (which also clips them first).
  if (!std::isfinite(minX + maxX + minY + maxY) || minX < -1e6 || maxX > 1e6 || minY < -1e6 || maxY > 1e6)
    return false;
  // Floors and ceilings of values so bounded, cheaper than the library's.
  auto floor = [](double v) {
    const int t = static_cast<int>(v);
    return t - (v < t ? 1 : 0);
  };
  auto ceil = [](double v) {
    const int t = static_cast<int>(v);
    return t + (v > t ? 1 : 0);
  };
  box.x0 = floor(minX);
  box.y0 = floor(minY);
  box.x1 = ceil(maxX);
  box.rows = ceil(maxY) - box.y0;
  box.width = box.x1 - box.x0 + 2;
  // What is drawn this way depends on the whole shape's size, not on the
  // part of it that shows.
  return box.rows > 0 && box.rows <= 65535 && box.width <= 65535 &&
         static_cast<long>(box.rows) * box.width <= maxCells;
}

QtPolygonRaster::Place QtPolygonRaster::PlaceIn(const Box& box, const QRect& bounds) {
  // Only the rows and the columns shown are worked out: a row's cover does
  // not depend on the rows around it, nor a cell's on the cells to its
  // right, and the cells left of what is shown add up to the cover of the
  // first one shown, so the cells kept come out exactly as with the whole
  // shape worked out.
  Place place;
  place.x0 = box.x0;
  place.y0 = box.y0;
  if (bounds.isEmpty()) return place;
  place.rowLo = std::max(0, bounds.top() - box.y0);
  place.rowHi = std::max(place.rowLo, std::min(box.rows, bounds.bottom() + 1 - box.y0));
  const int shownWidth = bounds.right() + 1 - box.x0;  // cells left of the right edge
  if (shownWidth <= 0 || box.x1 <= bounds.left()) place.rowHi = place.rowLo;  // nothing of it shows
  if (place.rowLo == place.rowHi) return place;
  place.first = std::max(0, bounds.left() - box.x0);
  place.sink = shownWidth < box.width ? shownWidth : INT_MAX;
  place.width = (place.sink != INT_MAX ? place.sink + 1 : box.width) - place.first;
  return place;
}

void QtPolygonRaster::Draw(QImage& image, const std::vector<QPointF>& outline, const Place& place, QRgb colour,
                           const QRect& bounds, bool narrow, std::size_t firstEdge, std::size_t edges) {
  const int shownRows = place.rowHi - place.rowLo;
  if (shownRows <= 0) return;
  place_ = place;
  const auto count = static_cast<std::size_t>(shownRows) * static_cast<std::size_t>(place.width);
  // Eight more, which NextWritten and SweepQuads may read past the last
  // row (and the sweep write back as they were).
  if (cells_.size() < count + 8) cells_.resize(count + 8, 0);
  rowFirst_.assign(static_cast<std::size_t>(shownRows), INT_MAX);
  rowLast_.assign(static_cast<std::size_t>(shownRows), -1);

  const double x0 = place.x0, y0 = place.y0;
  const double rowLo = place.rowLo, rowHi = place.rowHi;
  const std::size_t n = outline.size(), added = edges != 0 ? edges : n;
  for (std::size_t k = 0, i = firstEdge; k < added; ++k, i = i + 1 < n ? i + 1 : 0) {
    const QPointF& a = outline[i];
    const QPointF& b = outline[i + 1 < n ? i + 1 : 0];
    const double ay = a.y() - y0, by = b.y() - y0;
    // An edge wholly above or below the rows worked out adds nothing to
    // them (a stroke's end is worked out without the other end's edges).
    if (std::max(ay, by) <= rowLo || std::min(ay, by) >= rowHi) continue;
    if (place.Cut()) AddEdge<true>(a.x() - x0, ay, b.x() - x0, by);
    else AddEdge<false>(a.x() - x0, ay, b.x() - x0, by);
  }

  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const int left = bounds.left(), right = bounds.right();
  // Kept cells from 0; the first one's pixel, and the sink's cell.
  const int origin = place.x0 + place.first;
  const int sink = place.sink == INT_MAX ? INT_MAX : place.sink - place.first;
#ifdef ANIMVORLAS_BAND_QUADS
  if (narrow && quads_ && HasQuads()) {
    SweepQuads(bits, stride, place, colour, right);
    return;
  }
#endif
  const bool shaded = shadesMade_ && shadeColour_ == colour;
  for (int r = 0; r < shownRows; ++r) {
    std::int32_t* row = cells_.data() + static_cast<std::size_t>(r) * place.width;
    const int first = rowFirst_[static_cast<std::size_t>(r)], written = rowLast_[static_cast<std::size_t>(r)];
    const int last = std::min(written, sink - 1);
    auto* line = reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(place.y0 + place.rowLo + r) * stride);
    // Cover changes only in cells an edge crossed: between them it holds,
    // and makes one run of one shade.
    std::int32_t cover = 0;
    for (int x = first; x <= last;) {
      cover += row[x];
      row[x] = 0;
      // (A side's cells mostly lie side by side: the next is tried first.)
      const int end = x + 1 <= last && row[x + 1] != 0 ? x + 1 : NextWritten(row, x + 1, last, quads_);
      const auto magnitude = std::min(static_cast<std::uint32_t>(std::abs(cover)), kOneUnits);
      const std::uint32_t level = (magnitude * 255 + kOneUnits / 2) / kOneUnits;
      const int from = std::max(origin + x, left), to = std::min(origin + end - 1, right);
      if (level != 0 && from <= to) {
        const QRgb shade = shaded ? shades_[level] : level == 255 ? colour : qtblend::ByteMul(colour, level);
        // Most runs along an edge are one pixel long.
        if (from == to) line[from] = shade + qtblend::ByteMul(line[from], 255u - qAlpha(shade));
        else qtblend::BlendSpan(line + from, to - from + 1, shade);
      }
      x = end;
    }
    if (written > last) std::fill(row + std::max(first, last + 1), row + written + 1, 0);
  }
}

#ifdef ANIMVORLAS_BAND_QUADS
// Draw's runs pixel by pixel, eight cells at a time: each pixel's cover the
// sum of the cells up to its own, as the run it lies in has it (level 0
// keeps the pixel as it is).
__attribute__((target("avx2"))) void QtPolygonRaster::SweepQuads(uchar* bits, qsizetype stride,
                                                                 const Place& place, QRgb colour, int right) {
  const int shownRows = place.rowHi - place.rowLo;
  const int origin = place.x0 + place.first;
  const int sink = place.sink == INT_MAX ? INT_MAX : place.sink - place.first;
  const __m256i lanes = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  const __m256i most = _mm256_set1_epi32(static_cast<int>(kOneUnits)), full = _mm256_set1_epi32(255);
  const __m256i halfUnit = _mm256_set1_epi32(static_cast<int>(kOneUnits / 2)), zero = _mm256_setzero_si256();
  const __m256i tint = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(colour)));
  for (int r = 0; r < shownRows; ++r) {
    std::int32_t* row = cells_.data() + static_cast<std::size_t>(r) * place.width;
    const int first = rowFirst_[static_cast<std::size_t>(r)], written = rowLast_[static_cast<std::size_t>(r)];
    const int last = std::min(written, sink - 1);
    auto* line = reinterpret_cast<int*>(bits + static_cast<std::ptrdiff_t>(place.y0 + place.rowLo + r) * stride);
    __m256i cover = zero;  // the sum so far, in every lane
    for (int x = first; x <= last;) {
      const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(last - x + 1), lanes);
      auto* cells = reinterpret_cast<int*>(row + x);
      // Eight cells read and written whole, those past the last (of this
      // row or the next, or spare) as they were: a masked store costs some
      // processors ten times a plain one.
      const __m256i read = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells));
      __m256i v = _mm256_and_si256(read, mask);
      if (_mm256_testz_si256(v, v)) {
        // No edge in these cells nor up to the next written (a level
        // side's long middle): the cover holds, one shade for the run.
        const int end = NextWritten(row, x + 8, last, true);
        const auto magnitude = std::min(static_cast<std::uint32_t>(std::abs(_mm256_cvtsi256_si32(cover))), kOneUnits);
        const std::uint32_t level = (magnitude * 255 + kOneUnits / 2) / kOneUnits;
        if (level != 0)
          qtblend::BlendSpan(reinterpret_cast<QRgb*>(line + origin + x), end - x,
                             level == 255 ? colour : qtblend::ByteMul(colour, level));
        x = end;
        continue;
      }
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(cells), _mm256_andnot_si256(mask, read));
      // The running sums of the eight, in each half then across.
      v = _mm256_add_epi32(v, _mm256_slli_si256(v, 4));
      v = _mm256_add_epi32(v, _mm256_slli_si256(v, 8));
      v = _mm256_add_epi32(v, _mm256_permute2x128_si256(_mm256_shuffle_epi32(v, 0xFF), v, 0x08));
      v = _mm256_add_epi32(v, cover);
      cover = _mm256_permutevar8x32_epi32(v, _mm256_set1_epi32(7));
      const __m256i magnitude = _mm256_min_epu32(_mm256_abs_epi32(v), most);
      const __m256i levels = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(magnitude, full), halfUnit), 20);
      int* const at = line + origin + x;
      const int room = right - 3 - (origin + x);  // whole quads from at
      BlendFour(at, _mm256_castsi256_si128(mask), _mm256_castsi256_si128(levels), tint, room >= 0);
      if (last - x >= 4)
        BlendFour(at + 4, _mm256_extracti128_si256(mask, 1), _mm256_extracti128_si256(levels, 1), tint, room >= 4);
      x += 8;
    }
    if (written > last) std::fill(row + std::max(first, last + 1), row + written + 1, 0);
  }
}
#endif

void QtPolygonRaster::StrokeOutline(QPointF a, QPointF b, double width) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length = std::hypot(dx, dy);
  const double r = width / 2;
  const double ux = dx / length, uy = dy / length;
  const double nx = -uy, ny = ux;
  // Each cap a half circle of enough pieces that it strays less than a
  // fiftieth of a pixel from the circle.
  // (Worked out again only when the width changes, and each half circle
  // once: a figure's sides share a few widths, often in turn.)
  if (width != halfCircleWidth_) {
    const double step = 2 * std::acos(std::max(0.0, 1 - 0.02 / r));
    halfCirclePieces_ = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 2, kMostPieces);
    halfCircleWidth_ = width;
  }
  const int pieces = halfCirclePieces_;
  std::vector<QPointF>& halfCircle = halfCircles_[pieces];
  if (halfCircle.empty()) {
    for (int i = 0; i <= pieces; ++i) {
      const double t = std::numbers::pi * i / pieces;
      halfCircle.emplace_back(std::cos(t), std::sin(t));
    }
  }
  // The points' extent found as they are, for the ends' cells.
  stroke_.resize(2 * halfCircle.size());
  QPointF* out = stroke_.data();
  constexpr double kFar = std::numeric_limits<double>::infinity();
  Extent e{kFar, -kFar, kFar, -kFar};
  for (int end = 0; end < 2; ++end) {
    const QPointF c = end == 0 ? b : a;
    const double sr = end == 0 ? r : -r;  // the cap at a faces backwards
    for (const QPointF& u : halfCircle) {
      const double x = c.x() + sr * (u.x() * nx + u.y() * ux), y = c.y() + sr * (u.x() * ny + u.y() * uy);
      *out++ = QPointF(x, y);
      e.Add(x, y);
    }
  }
  strokeExtent_ = e;
}

template <bool kCut>
void QtPolygonRaster::AddEdge(double ax, double ay, double bx, double by) {
  if (ay == by) return;
  double dir = 1;
  if (ay > by) {
    std::swap(ax, bx);
    std::swap(ay, by);
    dir = -1;
  }
  const double dxdy = (bx - ax) / (by - ay);
  // Both ends lie at or below the shape's top: floor and ceiling of
  // non-negative values, cheaper than the library's.
  const int top = static_cast<int>(ay);
  const int byTrunc = static_cast<int>(by);
  const int end = byTrunc + (byTrunc < by ? 1 : 0);
  // In locals: the row bounds written below are ints, which the members'
  // could otherwise be for all the compiler knows.
  const int firstKept = place_.first, sink = place_.sink;
  const std::size_t width = static_cast<std::size_t>(place_.width);
  const int rowLo = place_.rowLo, rowHi = place_.rowHi;
  std::int32_t* const cells = cells_.data();
  int* const firsts = rowFirst_.data();
  int* const lasts = rowLast_.data();
  // The kept cell a cell at c adds to: its own, the first kept for those
  // left of it, or the sink for those right of the image or the clip.
  auto at = [firstKept, sink](int c) __attribute__((always_inline)) {
    return kCut ? std::min(std::max(c, firstKept), sink) - firstKept : c;
  };
  auto units = [](double v) __attribute__((always_inline)) { return static_cast<std::int32_t>(v * kOne); };
  // The cover the edge adds in row y (one of those worked out), which it
  // enters at x and leaves at next, having gone down d (signed): in all,
  // d's units, whatever the columns it is shared between.
  auto cross = [&](int y, double x, double next, double d) __attribute__((always_inline)) {
    std::int32_t* const row = cells + static_cast<std::size_t>(y - rowLo) * width;
    int* const rowFirst = firsts + (y - rowLo);
    int* const rowLast = lasts + (y - rowLo);
    const std::int32_t whole = units(d);
    // Cells are never left of 0; rounding must not take an end there.
    const double lo = std::max(0.0, std::min(x, next)), hi = std::max(0.0, std::max(x, next));
    // Floor and ceiling of non-negative values, cheaper than the library's.
    const int loI = static_cast<int>(lo), hiTrunc = static_cast<int>(hi);
    const int hiI = hiTrunc + (hiTrunc < hi ? 1 : 0);
    const double loFloor = loI, hiCeil = hiI;
    if (hiI <= loI + 1) {
      // Within one column: the share right of the edge's mean x.
      const double mid = 0.5 * (x + next) - loFloor;
      const std::int32_t share = units(d - d * mid);
      row[at(loI)] += share;
      row[at(loI + 1)] += whole - share;
      *rowFirst = std::min(*rowFirst, at(loI));
      *rowLast = std::max(*rowLast, at(loI + 1));
    } else {
      // Across columns: the area left of the edge grows quadratically in
      // the end columns and linearly between.
      const double s = 1 / (hi - lo);
      const double loFrac = lo - loFloor;
      const double a0 = 0.5 * s * (1 - loFrac) * (1 - loFrac);
      const double hiFrac = hi - hiCeil + 1;
      const double am = 0.5 * s * hiFrac * hiFrac;
      std::int32_t given = units(d * a0);
      row[at(loI)] += given;
      if (hiI == loI + 2) {
        const std::int32_t share = units(d * (1 - a0 - am));
        row[at(loI + 1)] += share;
        given += share;
      } else {
        const double a1 = s * (1.5 - loFrac);
        const std::int32_t second = units(d * (a1 - a0));
        row[at(loI + 1)] += second;
        const std::int32_t mean = units(d * s);
        // The columns between, those left of the cells kept in one sum.
        int c = loI + 2;
        const int stop = hiI - 1;
        if (kCut && c < firstKept) {
          const int before = std::min(stop, firstKept);
          row[0] += mean * (before - c);
          c = before;
        }
        for (const int kept = kCut ? std::min(stop, sink) : stop; c < kept; ++c) row[at(c)] += mean;
        const double a2 = a1 + (hiI - loI - 3) * s;
        const std::int32_t share = units(d * (1 - a2 - am));
        row[at(hiI - 1)] += share;
        given += second + mean * (hiI - loI - 3) + share;
      }
      row[at(hiI)] += whole - given;
      *rowFirst = std::min(*rowFirst, at(loI));
      *rowLast = std::max(*rowLast, at(hiI));
    }
  };
  // Each row's x where the edge enters and leaves it worked out from the
  // edge's ends alone, so that it is the same whichever rows are worked out.
  auto xAt = [ax, ay, dxdy](int y) __attribute__((always_inline)) { return ax + (y - ay) * dxdy; };
  const int from = std::max(top, rowLo), to = std::min(end, rowHi);
  for (int y = from; y < to; ++y) {
    const bool entersHere = y == top, leavesHere = y + 1 >= end;
    const double enter = entersHere ? ax : xAt(y), leave = leavesHere ? bx : xAt(y + 1);
    const double down = (leavesHere ? by : y + 1) - (entersHere ? ay : y);
    cross(y, enter, leave, down * dir);
  }
}
