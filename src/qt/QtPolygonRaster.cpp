#include "qt/QtPolygonRaster.h"

#include "qt/QtBlend.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#ifdef __SSE2__
#include <emmintrin.h>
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

// The first cell from c to last an edge wrote (not zero), or last + 1: the
// inside of a face is many cells of no change.  Four cells are read at a
// time, also past last (the cells buffer has room for it); what lies there
// is not taken.
int NextWritten(const float* row, int c, int last) {
#ifdef __SSE2__
  const __m128 zero = _mm_setzero_ps();
  for (; c <= last; c += 4) {
    const int written = _mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(row + c), zero));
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
  if (!Convex(outline) || !Locate(outline, kMaxCells, bounds, place)) return false;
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
  StrokeOutline(a, b, width);
  Place place;
  if (!Locate(stroke_, kMaxStrokeCells, bounds, place)) return false;
  Draw(image, stroke_, place, colour, bounds);
  return true;
}

bool QtPolygonRaster::Locate(const std::vector<QPointF>& p, long maxCells, const QRect& bounds, Place& place) {
  if (p.size() < 3) return false;
  double minX = p[0].x(), maxX = minX, minY = p[0].y(), maxY = minY;
  for (const QPointF& q : p) {
    minX = std::min(minX, q.x());
    maxX = std::max(maxX, q.x());
    minY = std::min(minY, q.y());
    maxY = std::max(maxY, q.y());
  }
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
  const int x0 = floor(minX), y0 = floor(minY);
  const int x1 = ceil(maxX), y1 = ceil(maxY);
  const int rows = y1 - y0;
  int width = x1 - x0 + 2;
  // What is drawn this way depends on the whole shape's size, not on the
  // part of it that shows.
  if (rows <= 0 || rows > 65535 || width > 65535 || static_cast<long>(rows) * width > maxCells) return false;
  // Only the rows shown and the columns up to the right edge of what is
  // shown are worked out: a row's cover does not depend on the rows around
  // it, nor a cell's on the cells to its right, so the cells kept come out
  // exactly as with the whole shape worked out.  The columns left of what
  // is shown add to the cover of those on their right and are worked out
  // too.
  place = Place{};
  place.x0 = x0;
  place.y0 = y0;
  if (bounds.isEmpty()) return true;
  place.rowLo = std::max(0, bounds.top() - y0);
  place.rowHi = std::max(place.rowLo, std::min(rows, bounds.bottom() + 1 - y0));
  const int shownWidth = bounds.right() + 1 - x0;  // cells left of the right edge
  if (shownWidth <= 0 || x1 <= bounds.left()) place.rowHi = place.rowLo;  // nothing of it shows
  if (place.rowLo == place.rowHi) return true;
  // Cells right of the edge all go to one cell past it (the sink), which
  // is never read.
  place.sink = shownWidth < width ? shownWidth : INT_MAX;
  if (place.sink != INT_MAX) width = place.sink + 1;
  place.width = width;
  return true;
}

void QtPolygonRaster::Draw(QImage& image, const std::vector<QPointF>& outline, const Place& place, QRgb colour,
                           const QRect& bounds) {
  const int shownRows = place.rowHi - place.rowLo;
  if (shownRows <= 0) return;
  place_ = place;
  const auto count = static_cast<std::size_t>(shownRows) * static_cast<std::size_t>(place.width);
  // Four more, which NextWritten may read past the last row.
  if (cells_.size() < count + 4) cells_.resize(count + 4, 0.f);
  rowFirst_.assign(static_cast<std::size_t>(shownRows), INT_MAX);
  rowLast_.assign(static_cast<std::size_t>(shownRows), -1);

  const double x0 = place.x0, y0 = place.y0;
  const std::size_t n = outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF& a = outline[i];
    const QPointF& b = outline[i + 1 < n ? i + 1 : 0];
    if (place.sink == INT_MAX) AddEdge<false>(a.x() - x0, a.y() - y0, b.x() - x0, b.y() - y0);
    else AddEdge<true>(a.x() - x0, a.y() - y0, b.x() - x0, b.y() - y0);
  }

  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const int left = bounds.left(), right = bounds.right();
  for (int r = 0; r < shownRows; ++r) {
    float* row = cells_.data() + static_cast<std::size_t>(r) * place.width;
    const int first = rowFirst_[static_cast<std::size_t>(r)], written = rowLast_[static_cast<std::size_t>(r)];
    const int last = std::min(written, place.sink - 1);
    auto* line = reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(place.y0 + place.rowLo + r) * stride);
    // Cover changes only in cells an edge crossed: between them it holds,
    // and makes one run of one shade.
    float cover = 0;
    for (int x = first; x <= last;) {
      cover += row[x];
      row[x] = 0;
      // (A side's cells mostly lie side by side: the next is tried first.)
      const int end = x + 1 <= last && row[x + 1] != 0 ? x + 1 : NextWritten(row, x + 1, last);
      const auto level = static_cast<unsigned>(std::min(1.f, std::fabs(cover)) * 255.f + 0.5f);
      const int from = std::max(place.x0 + x, left), to = std::min(place.x0 + end - 1, right);
      if (level != 0 && from <= to)
        qtblend::BlendSpan(line + from, to - from + 1, level == 255 ? colour : qtblend::ByteMul(colour, level));
      x = end;
    }
    if (written > last) std::fill(row + std::max(first, last + 1), row + written + 1, 0.f);
  }
}

void QtPolygonRaster::StrokeOutline(QPointF a, QPointF b, double width) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length = std::hypot(dx, dy);
  const double r = width / 2;
  const double ux = dx / length, uy = dy / length;
  const double nx = -uy, ny = ux;
  // Each cap a half circle of enough pieces that it strays less than a
  // fiftieth of a pixel from the circle.
  // (Worked out again only when the width changes: a figure's sides share
  // a few widths.)
  if (width != halfCircleWidth_) {
    const double step = 2 * std::acos(std::max(0.0, 1 - 0.02 / r));
    halfCirclePieces_ = std::clamp(static_cast<int>(std::ceil(std::numbers::pi / step)), 2, 64);
    halfCircleWidth_ = width;
  }
  const int pieces = halfCirclePieces_;
  if (pieces != static_cast<int>(halfCircle_.size()) - 1) {
    halfCircle_.clear();
    for (int i = 0; i <= pieces; ++i) {
      const double t = std::numbers::pi * i / pieces;
      halfCircle_.emplace_back(std::cos(t), std::sin(t));
    }
  }
  stroke_.clear();
  for (int end = 0; end < 2; ++end) {
    const QPointF c = end == 0 ? b : a;
    const double sr = end == 0 ? r : -r;  // the cap at a faces backwards
    for (const QPointF& u : halfCircle_)
      stroke_.emplace_back(c.x() + sr * (u.x() * nx + u.y() * ux), c.y() + sr * (u.x() * ny + u.y() * uy));
  }
}

template <bool kSunk>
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
  const int first = static_cast<int>(ay);
  const int byTrunc = static_cast<int>(by);
  const int end = byTrunc + (byTrunc < by ? 1 : 0);
  const int sink = place_.sink;
  // The column a cell at c adds to: its own, or the sink for those right of
  // the image (only when the shape reaches past it).
  auto at = [sink](int c) __attribute__((always_inline)) { return kSunk ? std::min(c, sink) : c; };
  // In locals: the row bounds written below are ints, which the members'
  // could otherwise be for all the compiler knows.
  const std::size_t width = static_cast<std::size_t>(place_.width);
  const int rowLo = place_.rowLo, rowHi = place_.rowHi;
  float* const cells = cells_.data();
  int* const firsts = rowFirst_.data();
  int* const lasts = rowLast_.data();
  // The cover the edge adds in row y (one of those worked out), which it
  // enters at x and leaves at next, having gone down d (signed).
  auto cross = [&](int y, double x, double next, double d) __attribute__((always_inline)) {
    float* const row = cells + static_cast<std::size_t>(y - rowLo) * width;
    int* const rowFirst = firsts + (y - rowLo);
    int* const rowLast = lasts + (y - rowLo);
    // Cells are never left of 0; rounding must not take an end there.
    const double lo = std::max(0.0, std::min(x, next)), hi = std::max(0.0, std::max(x, next));
    // Floor and ceiling of non-negative values, cheaper than the library's.
    const int loI = static_cast<int>(lo), hiTrunc = static_cast<int>(hi);
    const int hiI = hiTrunc + (hiTrunc < hi ? 1 : 0);
    const double loFloor = loI, hiCeil = hiI;
    if (hiI <= loI + 1) {
      // Within one column: the share right of the edge's mean x.
      const double mid = 0.5 * (x + next) - loFloor;
      row[at(loI)] += static_cast<float>(d - d * mid);
      row[at(loI + 1)] += static_cast<float>(d * mid);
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
      row[at(loI)] += static_cast<float>(d * a0);
      if (hiI == loI + 2) {
        row[at(loI + 1)] += static_cast<float>(d * (1 - a0 - am));
      } else {
        const double a1 = s * (1.5 - loFrac);
        row[at(loI + 1)] += static_cast<float>(d * (a1 - a0));
        const auto mean = static_cast<float>(d * s);
        for (int c = loI + 2, stop = at(hiI - 1); c < stop; ++c) row[c] += mean;
        const double a2 = a1 + (hiI - loI - 3) * s;
        row[at(hiI - 1)] += static_cast<float>(d * (1 - a2 - am));
      }
      row[at(hiI)] += static_cast<float>(d * am);
      *rowFirst = std::min(*rowFirst, at(loI));
      *rowLast = std::max(*rowLast, at(hiI));
    }
  };
  auto shown = [rowLo, rowHi](int y) { return y >= rowLo && y < rowHi; };
  // The first and last rows may be partly crossed; those between are
  // crossed whole, a step of dxdy each.  Rows not worked out still step x,
  // so that the rows after them see the same x.
  double x = ax;
  double dy = std::min<double>(first + 1, by) - ay;
  double next = x + dxdy * dy;
  if (shown(first)) cross(first, x, next, dy * dir);
  if (end - first == 1) return;
  x = next;
  int y = first + 1;
  const int between = std::min(end - 1, rowHi);
  for (const int skipped = std::min(rowLo, between); y < skipped; ++y) {
    next = x + dxdy;
    x = next;
  }
  for (; y < between; ++y) {
    next = x + dxdy;
    cross(y, x, next, dir);
    x = next;
  }
  if (!shown(end - 1)) return;
  dy = by - (end - 1);
  cross(end - 1, x, x + dxdy * dy, dy * dir);
}
