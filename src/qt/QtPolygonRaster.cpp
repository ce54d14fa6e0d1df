#include "qt/QtPolygonRaster.h"

#include "qt/QtBlend.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <numbers>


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
    const QPointF& b = p[(i + 1) % n];
    const QPointF& c = p[(i + 2) % n];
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

bool QtPolygonRaster::FillConvex(QImage& image, const std::vector<QPointF>& outline, QRgb colour,
                                 const QRegion* clip) {
  if (image.format() != QImage::Format_RGB32) return false;
  key_.clear();
  key_.push_back(0);
  for (const QPointF& q : outline) {
    key_.push_back(q.x());
    key_.push_back(q.y());
  }
  Within(image);
  long e = Find();
  if (e < 0) {
    if (!Convex(outline)) return false;
    e = Keep(outline, kMaxCells);
    if (e < 0) return false;
  }
  Blend(image, entries_[static_cast<std::size_t>(e)], colour, clip);
  return true;
}

bool QtPolygonRaster::StrokeLine(QImage& image, QPointF a, QPointF b, double width, QRgb colour,
                                 const QRegion* clip) {
  if (image.format() != QImage::Format_RGB32) return false;
  const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
  // A dot (no direction) is left to Qt, and so are pens of a pixel or less,
  // which Qt draws with its own hairline stroker and square-looking ends.
  if (!(length > 1e-6) || !(width > 1) || !std::isfinite(length + width)) return false;
  key_.assign({1, a.x(), a.y(), b.x(), b.y(), width});
  Within(image);
  long e = Find();
  if (e < 0) {
    StrokeOutline(a, b, width);
    e = Keep(stroke_, kMaxStrokeCells);
    if (e < 0) return false;
  }
  Blend(image, entries_[static_cast<std::size_t>(e)], colour, clip);
  return true;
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

void QtPolygonRaster::Within(const QImage& image) {
  // A cover holds only the pixels of its image, so the image's size is part
  // of what it is kept by.
  limitW_ = image.width();
  limitH_ = image.height();
  key_.push_back(limitW_);
  key_.push_back(limitH_);
}

namespace {
std::size_t Hash(const std::vector<double>& k) {
  // The bits of each value mixed in, with both zeros as one (the keys
  // compare as numbers).
  std::uint64_t h = k.size();
  for (double v : k) {
    const std::uint64_t bits = v == 0 ? 0 : std::bit_cast<std::uint64_t>(v);
    h = (h ^ bits) * 0x9e3779b97f4a7c15ULL;
    h ^= h >> 31;
  }
  h *= 0xbf58476d1ce4e5b9ULL;
  return static_cast<std::size_t>(h ^ (h >> 29));
}
}  // namespace

long QtPolygonRaster::Find() {
  auto same = [&](const Entry& e) {
    return e.keyLength == key_.size() && std::equal(key_.begin(), key_.end(), keys_.begin() + e.key);
  };
  auto use = [&](std::size_t e) {
    entries_[e].used = ++uses_;
    next_ = e + 1;
    return static_cast<long>(e);
  };
  // Shapes come back in the order they were drawn: try the entry after the
  // last one found before the table.
  if (next_ < entries_.size() && same(entries_[next_])) return use(next_);
  hash_ = Hash(key_);
  if (slots_.empty()) return -1;
  const std::size_t h = hash_;
  const std::size_t mask = slots_.size() - 1;
  const std::uint64_t tag = Tag(h);
  for (std::size_t i = h & mask; slots_[i] != 0; i = (i + 1) & mask) {
    if ((slots_[i] & ~std::uint64_t{0xffffffff}) != tag) continue;
    const auto entry = static_cast<std::uint32_t>(slots_[i]) - 1;
    const Entry& e = entries_[entry];
    if (e.hash == h && same(e)) return use(entry);
  }
  return -1;
}

long QtPolygonRaster::Keep(const std::vector<QPointF>& outline, long maxCells) {
  if (runs_.capacity() == 0) {
    // The arenas' full room at once: growing them would copy what is kept,
    // and the pages are touched only as covers fill them.
    runs_.reserve(kMaxRuns + kMaxCells);
    entries_.reserve(kMaxEntries);
    keys_.reserve(kMaxKeys + 4096);
  }
  if (runs_.size() > kMaxRuns || entries_.size() >= kMaxEntries || keys_.size() > kMaxKeys) Compact();
  Entry e{hash_, static_cast<std::uint32_t>(keys_.size()), static_cast<std::uint32_t>(key_.size()),
          static_cast<std::uint32_t>(runs_.size()), 0, 0, 0, 0, 0, ++uses_};
  if (!Compute(outline, e, maxCells)) {
    runs_.resize(e.run);
    return -1;
  }
  e.runCount = static_cast<std::uint32_t>(runs_.size() - e.run);
  keys_.insert(keys_.end(), key_.begin(), key_.end());
  entries_.push_back(e);
  const auto index = static_cast<std::uint32_t>(entries_.size() - 1);
  if (2 * entries_.size() > slots_.size()) {
    Reindex();
  } else {
    Index(index);
  }
  next_ = index + 1;
  return index;
}

void QtPolygonRaster::Reindex() {
  // A power of two at least four times the entries, so that the mask finds
  // a slot and probes stay short.
  std::size_t size = 1024;
  while (size < 4 * entries_.size()) size *= 2;
  slots_.assign(size, 0);
  for (std::uint32_t i = 0; i < entries_.size(); ++i) Index(i);
}

void QtPolygonRaster::Index(std::uint32_t entry) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = entries_[entry].hash & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = Tag(entries_[entry].hash) | (entry + 1);
}

void QtPolygonRaster::Compact() {
  // In place, moving the kept covers down in their order: the arenas keep
  // their room, so that refilling them neither copies nor faults in pages.
  auto recent = [this](const Entry& e) { return e.used + kRecentUses >= uses_; };
  std::size_t keptRuns = 0, keptEntries = 0, keptKeys = 0;
  for (const Entry& e : entries_)
    if (recent(e)) {
      keptRuns += e.runCount;
      keptKeys += e.keyLength;
      ++keptEntries;
    }
  // A figure too big to keep whole starts again from nothing.
  const bool none = keptRuns > kMaxRuns / 2 || keptEntries > kMaxEntries / 2 || keptKeys > kMaxKeys / 2;
  std::size_t keys = 0, runs = 0, entries = 0;
  for (const Entry& e : entries_) {
    if (none || !recent(e)) continue;
    Entry kept = e;
    kept.key = static_cast<std::uint32_t>(keys);
    kept.run = static_cast<std::uint32_t>(runs);
    std::copy(keys_.begin() + e.key, keys_.begin() + e.key + e.keyLength, keys_.begin() + static_cast<std::ptrdiff_t>(keys));
    std::copy(runs_.begin() + e.run, runs_.begin() + e.run + e.runCount, runs_.begin() + static_cast<std::ptrdiff_t>(runs));
    keys += e.keyLength;
    runs += e.runCount;
    entries_[entries++] = kept;
  }
  keys_.resize(keys);
  runs_.resize(runs);
  entries_.resize(entries);
  Reindex();
  next_ = 0;
}

bool QtPolygonRaster::Compute(const std::vector<QPointF>& p, Entry& entry, long maxCells) {
  if (p.size() < 3) return false;
  double minX = p[0].x(), maxX = minX, minY = p[0].y(), maxY = minY;
  for (const QPointF& q : p) {
    minX = std::min(minX, q.x());
    maxX = std::max(maxX, q.x());
    minY = std::min(minY, q.y());
    maxY = std::max(maxY, q.y());
  }
  // Far-off or huge shapes go to Qt (which also clips them first).
  if (!std::isfinite(minX + maxX + minY + maxY) || std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)}) > 1e6)
    return false;
  const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
  const int x1 = static_cast<int>(std::ceil(maxX)), y1 = static_cast<int>(std::ceil(maxY));
  const int rows = y1 - y0;
  width_ = x1 - x0 + 2;
  // What is drawn this way depends on the whole shape's size, not on the
  // part of it the image shows.
  if (rows <= 0 || rows > 65535 || width_ > 65535 || static_cast<long>(rows) * width_ > maxCells) return false;
  // Only the rows and the columns up to the right edge of the image are
  // worked out: a row's cover does not depend on the rows around it, nor a
  // cell's on the cells to its right, so the cells kept come out exactly as
  // with the whole shape worked out.  The columns left of the image add to
  // the cover of those on their right and are worked out too.
  rowLo_ = std::max(0, -y0);
  rowHi_ = std::min(rows, limitH_ - y0);
  const int shownWidth = limitW_ - x0;  // cells left of the image's right edge
  entry.x0 = x0;
  entry.y0 = y0 + rowLo_;
  entry.width = 0;
  entry.height = 0;
  if (rowLo_ >= rowHi_ || shownWidth <= 0 || x1 <= 0) return true;  // nothing of it shows
  // Cells right of the image's edge all go to one cell past it (sink_),
  // which is never read.
  sink_ = shownWidth < width_ ? shownWidth : INT_MAX;
  if (sink_ != INT_MAX) width_ = sink_ + 1;
  const int shownRows = rowHi_ - rowLo_;
  entry.width = std::min(width_, shownWidth);
  entry.height = shownRows;
  const auto cells = static_cast<std::size_t>(shownRows) * static_cast<std::size_t>(width_);
  // Four more, which NextWritten may read past the last row.
  if (cells_.size() < cells + 4) cells_.resize(cells + 4, 0.f);
  rowFirst_.assign(static_cast<std::size_t>(shownRows), INT_MAX);
  rowLast_.assign(static_cast<std::size_t>(shownRows), -1);

  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF& a = p[i];
    const QPointF& b = p[(i + 1) % n];
    if (sink_ == INT_MAX) AddEdge<false>(a.x() - x0, a.y() - y0, b.x() - x0, b.y() - y0);
    else AddEdge<true>(a.x() - x0, a.y() - y0, b.x() - x0, b.y() - y0);
  }

  for (int r = 0; r < shownRows; ++r) {
    float* row = cells_.data() + static_cast<std::size_t>(r) * width_;
    const int first = rowFirst_[static_cast<std::size_t>(r)], written = rowLast_[static_cast<std::size_t>(r)];
    const int last = std::min(written, sink_ - 1);
    // Cover changes only in cells an edge crossed: between them it holds,
    // and makes one run.
    float cover = 0;
    for (int c = first; c <= last;) {
      cover += row[c];
      row[c] = 0;
      const int end = NextWritten(row, c + 1, last);
      const auto level = static_cast<std::uint8_t>(std::min(1.f, std::fabs(cover)) * 255.f + 0.5f);
      if (level != 0)
        runs_.push_back({static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(end - c), level});
      c = end;
    }
    if (written > last) std::fill(row + std::max(first, last + 1), row + written + 1, 0.f);
  }
  return true;
}

void QtPolygonRaster::Blend(QImage& image, const Entry& entry, QRgb colour, const QRegion* clip) {
  if (colourNumber_ == 0 || colour != shadeColour_) {
    shadeColour_ = colour;
    if (++colourNumber_ == 0) {
      // The numbers wrapped round: forget every mark.
      std::fill(std::begin(shadeMarks_), std::end(shadeMarks_), 0u);
      colourNumber_ = 1;
    }
  }
  auto shadeOf = [this](unsigned level) {
    if (shadeMarks_[level] != colourNumber_) {
      shades_[level] = level == 255 ? shadeColour_ : qtblend::ByteMul(shadeColour_, level);
      keeps_[level] = 255u - qAlpha(shades_[level]);
      shadeMarks_[level] = colourNumber_;
    }
    return shades_[level];
  };
  // The pixels written: the image, within the clip (one rectangle is tested
  // as a range, several pixel by pixel).
  const bool oneRect = !clip || clip->rectCount() <= 1;
  const QRect bounds = clip ? clip->boundingRect() & image.rect() : image.rect();
  if (bounds.isEmpty()) return;
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const Run* const begin = runs_.data() + entry.run;
  const Run* const end = begin + entry.runCount;
  if (oneRect && bounds.contains(QRect(entry.x0, entry.y0, entry.width, entry.height))) {
    // Wholly shown: no run needs cutting.
    uchar* const origin = bits + static_cast<std::ptrdiff_t>(entry.y0) * stride + std::ptrdiff_t{4} * entry.x0;
    for (const Run* run = begin; run != end; ++run) {
      auto* at = reinterpret_cast<QRgb*>(origin + static_cast<std::ptrdiff_t>(run->dy) * stride) + run->dx;
      const QRgb shade = shadeOf(run->level);
      if (run->length == 1) *at = keeps_[run->level] == 0 ? shade : shade + qtblend::ByteMul(*at, keeps_[run->level]);
      else qtblend::BlendSpan(at, run->length, shade);
    }
    return;
  }
  for (const Run* run = begin; run != end; ++run) {
    const int y = entry.y0 + run->dy, x = entry.x0 + run->dx;
    if (y < bounds.top() || y > bounds.bottom()) continue;
    const int from = std::max(x, bounds.left()), to = std::min(x + run->length - 1, bounds.right());
    if (from > to) continue;
    auto* line = reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(y) * stride);
    const QRgb shade = shadeOf(run->level);
    if (oneRect) {
      qtblend::BlendSpan(line + from, to - from + 1, shade);
    } else {
      for (int px = from; px <= to; ++px)
        if (clip->contains(QPoint(px, y))) qtblend::BlendSpan(line + px, 1, shade);
    }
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
  const int sink = sink_;
  // The column a cell at c adds to: its own, or the sink for those right of
  // the image (only when the shape reaches past it).
  auto at = [sink](int c) __attribute__((always_inline)) { return kSunk ? std::min(c, sink) : c; };
  // In locals: the row bounds written below are ints, which the members'
  // could otherwise be for all the compiler knows.
  const std::size_t width = static_cast<std::size_t>(width_);
  const int rowLo = rowLo_, rowHi = rowHi_;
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
