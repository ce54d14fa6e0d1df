/*
 * Fills closed contours by signed area: edges are turned downwards with their direction noted,
 * sorted by their top, and a sweep over the rows keeps the active ones. For each row AddRow cuts
 * the active edges at column borders and AddPiece adds the pieces to the cells of their columns;
 * Fill then sums the cells from left to right, turns winding into coverage and blends it. The
 * buffers live on between calls, so an object serves one fill at a time, and the cells must be
 * back at zero after each row.
 */
#include "qt/QtCurveRaster.h"

#include <algorithm>
#include <cmath>

#include "qt/QtBlend.h"

bool QtCurveRaster::Fill(QImage& image, const std::vector<std::vector<QPointF>>& contours, bool oddEven,
                         QRgb colour, const QRect* clip) {
  if (image.format() != QImage::Format_RGB32) return false;
  const QRect bounds = clip ? image.rect() & *clip : image.rect();
  edges_.clear();
  double top = HUGE_VAL, bottom = -HUGE_VAL;
  for (const auto& c : contours) {
    for (std::size_t i = 0; i < c.size(); ++i) {
      const QPointF a = c[i], b = c[(i + 1) % c.size()];
      // The bound keeps the later conversions to int in range, and the test ends the fill before
      // any pixel is written.
      if (!(std::isfinite(a.x()) && std::isfinite(a.y()) && std::fabs(a.x()) < 1e6 && std::fabs(a.y()) < 1e6))
        return false;
      if (a.y() == b.y()) continue;
      if (a.y() < b.y()) edges_.push_back({a.x(), a.y(), b.x(), b.y(), (b.x() - a.x()) / (b.y() - a.y()), 1});
      else edges_.push_back({b.x(), b.y(), a.x(), a.y(), (a.x() - b.x()) / (a.y() - b.y()), -1});
      top = std::min(top, std::min(a.y(), b.y()));
      bottom = std::max(bottom, std::max(a.y(), b.y()));
    }
  }
  if (bounds.isEmpty() || edges_.empty()) return true;
  const int rowLo = std::max(static_cast<int>(std::floor(top)), bounds.top());
  // A bottom of exactly 5.0 makes row 4 the last, since row 5 would get nothing; 5.2 makes it row
  // 5.
  const int rowHi = std::min(static_cast<int>(std::ceil(bottom)) - 1, bounds.bottom());
  if (rowLo > rowHi) return true;
  left_ = bounds.left();
  right_ = bounds.right();
  const auto columns = static_cast<std::size_t>(right_ - left_ + 2);
  // Cells are zero between rows, so buffers that are large enough are reused as they stand.
  if (cover_.size() < columns) {
    cover_.assign(columns, 0);
    area_.assign(columns, 0);
    stamp_.assign(columns, 0);
  }
  std::sort(edges_.begin(), edges_.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  std::size_t next = 0;
  active_.clear();
  QRgb shades[256];
  for (unsigned level = 0; level < 256; ++level) shades[level] = level == 255 ? colour : qtblend::ByteMul(colour, level);
  const auto levelOf = [oddEven](double winding) {
    double cover = std::fabs(winding);
    // Odd-even folds the winding into a wave between 0 and 1: 1.5 gives 0.5, 2 gives 0 and 2.25
    // gives 0.25.
    if (oddEven && cover > 1) {
      cover -= 2 * std::floor(cover / 2);
      if (cover > 1) cover = 2 - cover;
    }
    // Qt's filler's levels: 256 to the pixel, the whole one the last.
    return std::min(static_cast<unsigned>(std::min(cover, 1.0) * 256), 255u);
  };
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int row = rowLo; row <= rowHi; ++row) {
    while (next < edges_.size() && edges_[next].y0 < row + 1) active_.push_back(static_cast<int>(next++));
    active_.erase(std::remove_if(active_.begin(), active_.end(), [&](int i) { return edges_[i].y1 <= row; }),
                  active_.end());
    // A stamp holds the number of the row that last touched its cell; when the counter wraps to 0,
    // the old stamps are cleared so that none matches by chance.
    if (++row_ == 0) {
      std::fill(stamp_.begin(), stamp_.end(), 0);
      row_ = 1;
    }
    touched_.clear();
    for (int i : active_) AddRow(edges_[i], row);
    std::sort(touched_.begin(), touched_.end());
    auto* line = reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(row) * stride);
    double winding = 0;
    for (std::size_t k = 0; k < touched_.size(); ++k) {
      const int cell = touched_[k];
      const int x = left_ - 1 + cell;
      // An edge down the whole row at x = 3.25 leaves cover 1 and area 0.75 in its cell: pixel 3
      // gets level 192, the pixels after it 255.
      const double here = winding + area_[cell];
      winding += cover_[cell];
      cover_[cell] = area_[cell] = 0;
      if (x >= left_) {
        if (const unsigned level = levelOf(here)) qtblend::BlendSpan(line + x, 1, shades[level]);
      }
      // The pixels up to the next cell touched lie wholly on one side of
      // every edge.
      const int from = std::max(x + 1, left_);
      const int to = k + 1 < touched_.size() ? left_ - 1 + touched_[k + 1] - 1 : right_;
      if (from <= to)
        if (const unsigned level = levelOf(winding)) qtblend::BlendSpan(line + from, to - from + 1, shades[level]);
    }
  }
  return true;
}

void QtCurveRaster::AddRow(const Edge& e, int row) {
  // The edge's piece within the row.
  const double ya = std::max(e.y0, static_cast<double>(row)), yb = std::min(e.y1, static_cast<double>(row) + 1);
  if (!(ya < yb)) return;
  const double xa = e.x0 + (ya - e.y0) * e.slope, xb = e.x0 + (yb - e.y0) * e.slope;
  const int ca = static_cast<int>(std::floor(xa)), cb = static_cast<int>(std::floor(xb));
  if (ca == cb || xa == xb) {
    AddPiece(xa, ya, xb, yb, e.dir);
    return;
  }
  // Cut at every column it crosses.
  const double dydx = (yb - ya) / (xb - xa);
  double px = xa, py = ya;
  if (xa < xb) {
    for (int c = ca + 1; c <= cb; ++c) {
      const double y = ya + (c - xa) * dydx;
      AddPiece(px, py, c, y, e.dir);
      px = c;
      py = y;
    }
  } else {
    for (int c = ca; c > cb; --c) {
      const double y = ya + (c - xa) * dydx;
      AddPiece(px, py, c, y, e.dir);
      px = c;
      py = y;
    }
  }
  AddPiece(px, py, xb, yb, e.dir);
}

void QtCurveRaster::AddPiece(double xa, double ya, double xb, double yb, int dir) {
  const double dy = (yb - ya) * dir;
  if (dy == 0) return;
  const double mid = (xa + xb) / 2;
  // The midpoint names the column, as an end may lie on a border: a piece from 4 to 3.2 belongs to
  // column 3, while the floor of its start would give 4.
  const int column = static_cast<int>(std::floor(mid));
  if (column > right_) return;  // it changes no pixel drawn
  int cell;
  double share;
  if (column < left_) {
    cell = 0;  // all of it lies left of the pixels drawn
    share = 0;
  } else {
    cell = column - left_ + 1;
    share = dy * (1 - (mid - column));
  }
  if (stamp_[static_cast<std::size_t>(cell)] != row_) {
    stamp_[static_cast<std::size_t>(cell)] = row_;
    touched_.push_back(cell);
  }
  cover_[static_cast<std::size_t>(cell)] += dy;
  area_[static_cast<std::size_t>(cell)] += share;
}
